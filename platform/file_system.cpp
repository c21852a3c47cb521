#include "platform/file_system.h"

#include <cerrno>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tunedock {
namespace disk {
namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// A NUL inside a path would silently cut it short at the system call.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// ---------------------------------------------------------------------------
// The system calls that write, each counted so that tests can make one fail
// ---------------------------------------------------------------------------

struct FaultPlan {
    long nth = 0;  // 0: no faults
    std::errc error = std::errc::io_error;
    bool persistent = false;
    long calls = 0;
};
FaultPlan g_faults;

// True, with errno set, when this writing call is the one to fail.
bool Faulted() {
    ++g_faults.calls;
    if (g_faults.nth == 0) return false;
    bool fail = g_faults.persistent ? g_faults.calls >= g_faults.nth : g_faults.calls == g_faults.nth;
    if (fail) errno = static_cast<int>(g_faults.error);
    return fail;
}

int MakeFolder(const char* path) { return Faulted() ? -1 : mkdir(path, 0777); }
int MakeTemporary(char* pattern) { return Faulted() ? -1 : mkostemp(pattern, O_CLOEXEC); }
ssize_t WriteSome(int fd, const std::uint8_t* data, std::size_t size) { return Faulted() ? -1 : write(fd, data, size); }
ssize_t CopySome(int from, int to, std::size_t size) {
    return Faulted() ? -1 : copy_file_range(from, nullptr, to, nullptr, size, 0);
}
int ChangeMode(int fd, mode_t mode) { return Faulted() ? -1 : fchmod(fd, mode); }
int SyncFile(int fd) { return Faulted() ? -1 : fsync(fd); }
int SyncFileSystem(int fd) { return Faulted() ? -1 : syncfs(fd); }
// The descriptor is closed whatever the answer, so none leaks.
int CloseWritten(int fd) {
    int closed = close(fd);
    return Faulted() ? -1 : closed;
}
int RenameOver(const char* from, const char* to) { return Faulted() ? -1 : std::rename(from, to); }

// ---------------------------------------------------------------------------

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes now, so that a failing close is seen.
    std::error_code CloseWritten() {
        int fd = m_fd;
        m_fd = -1;
        return disk::CloseWritten(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int m_fd;
};

std::error_code WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = WriteSome(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code CopyByReading(int from, int to, std::uint64_t& copied) {
    std::uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (got == 0) return {};
        if (std::error_code failure = WriteAll(to, buffer, static_cast<std::size_t>(got))) return failure;
        copied += static_cast<std::uint64_t>(got);
    }
}

// Errors by which copy_file_range says it cannot copy between these two
// files at all, rather than that the copy failed.
bool CopyRangeUnsupported(int error) {
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL || error == EBADF;
}

// In the kernel where it can (no bytes through user space), else by reading.
std::error_code CopyContents(int from, int to, std::uint64_t expected, std::uint64_t& copied) {
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    for (;;) {
        ssize_t got = CopySome(from, to, kChunk);
        if (got > 0) {
            copied += static_cast<std::uint64_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // Some file systems answer 0 for files whose size they do not know.
        bool unsupported = copied == 0 && (got == 0 ? expected > 0 : CopyRangeUnsupported(errno));
        if (unsupported) return CopyByReading(from, to, copied);
        return got == 0 ? std::error_code() : LastError();
    }
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t ProcessFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

enum class Durability { kLater, kBeforeRename };

// Fills a temporary file beside the target, gives it the mode and renames it
// over the target. Nothing is left behind on failure. The temporary name is
// short and its own, so any name the folder accepts can be the target's.
std::error_code ReplaceThroughTemporary(const std::string& target, mode_t mode, Durability durability,
                                        const std::function<std::error_code(int fd)>& fill) {
    std::string temporary = FolderOf(target) + "/.td-XXXXXX";
    Descriptor file(MakeTemporary(temporary.data()));
    if (!file.Valid()) return LastError();
    std::error_code failure = fill(file.Get());
    if (!failure && durability == Durability::kBeforeRename && SyncFile(file.Get()) != 0) failure = LastError();
    if (!failure && ChangeMode(file.Get(), mode) != 0) failure = LastError();
    std::error_code closed = file.CloseWritten();
    if (!failure) failure = closed;
    if (!failure && RenameOver(temporary.c_str(), target.c_str()) != 0) failure = LastError();
    if (failure) unlink(temporary.c_str());
    return failure;
}

std::error_code WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    struct stat existing {};
    mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : ProcessFileMode();
    return ReplaceThroughTemporary(path, mode, durability,
                                   [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

}  // namespace

std::error_code NotARegularFile() {
    // The system has no error number for it; a category of its own says it in words.
    class Category : public std::error_category {
    public:
        const char* name() const noexcept override { return "tunedock.file"; }
        std::string message(int) const override { return "not a regular file"; }
    };
    static const Category category;
    return std::error_code(1, category);
}

std::error_code CreateFolder(const std::string& path) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    if (MakeFolder(path.c_str()) != 0) return LastError();
    return {};
}

std::error_code CopyFileReplacing(const std::string& source, const std::string& target, std::uint64_t* bytesCopied) {
    std::uint64_t copied = 0;
    if (bytesCopied) *bytesCopied = 0;
    if (HasNul(source) || HasNul(target)) return std::make_error_code(std::errc::invalid_argument);
    // Opening a pipe or a device for reading may wait for a writer; without
    // blocking it answers at once, and fstat then tells what it is.
    Descriptor from(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!from.Valid()) return LastError();
    struct stat sourceInfo {};
    if (fstat(from.Get(), &sourceInfo) != 0) return LastError();
    if (!S_ISREG(sourceInfo.st_mode)) return NotARegularFile();
    struct stat targetInfo {};
    if (stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino) {
        if (bytesCopied) *bytesCopied = static_cast<std::uint64_t>(sourceInfo.st_size);
        return {};
    }
    std::error_code failure = ReplaceThroughTemporary(
        target, sourceInfo.st_mode & 0777, Durability::kLater,
        [&](int to) { return CopyContents(from.Get(), to, static_cast<std::uint64_t>(sourceInfo.st_size), copied); });
    if (!failure && bytesCopied) *bytesCopied = copied;
    return failure;
}

std::error_code WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteBytes(path, bytes, Durability::kLater);
}

std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteBytes(path, bytes, Durability::kBeforeRename);
}

std::error_code SyncFileSystemOf(const std::string& path) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    Descriptor any(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!any.Valid()) return LastError();
    return SyncFileSystem(any.Get()) == 0 ? std::error_code() : LastError();
}

void FailWritingCalls(long nth, std::errc error, bool persistent) { g_faults = FaultPlan{nth, error, persistent, 0}; }

long WritingCalls() { return g_faults.calls; }

}  // namespace disk

namespace {

const FileSystem kDisk;
const FileSystem* g_files = &kDisk;

}  // namespace

const FileSystem& Files() { return *g_files; }

void ReplaceFileSystem(const FileSystem* files) { g_files = files ? files : &kDisk; }

}  // namespace tunedock
