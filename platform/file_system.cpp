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
    std::error_code Close() {
        int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int m_fd;
};

std::error_code WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t ProcessFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Fills a temporary file beside the target, makes it durable, gives it the
// mode and renames it over the target. Nothing is left behind on failure.
std::error_code ReplaceThroughTemporary(const std::string& target, mode_t mode,
                                        const std::function<std::error_code(int fd)>& fill) {
    std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    Descriptor file(mkstemp(temporary.data()));
    if (!file.Valid()) return LastError();
    std::error_code failure = fill(file.Get());
    if (!failure && fsync(file.Get()) != 0) failure = LastError();
    if (!failure && fchmod(file.Get(), mode) != 0) failure = LastError();
    std::error_code closed = file.Close();
    if (!failure) failure = closed;
    if (!failure && std::rename(temporary.c_str(), target.c_str()) != 0) failure = LastError();
    if (failure) unlink(temporary.c_str());
    return failure;
}

std::error_code CopyBytes(int from, int to) {
    std::uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (got == 0) return {};
        if (std::error_code failure = WriteAll(to, buffer, static_cast<std::size_t>(got))) return failure;
    }
}

}  // namespace

std::error_code CreateFolder(const std::string& path) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    if (mkdir(path.c_str(), 0777) != 0) return LastError();
    return {};
}

std::error_code CopyFileReplacing(const std::string& source, const std::string& target) {
    if (HasNul(source) || HasNul(target)) return std::make_error_code(std::errc::invalid_argument);
    Descriptor from(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!from.Valid()) return LastError();
    struct stat sourceInfo {};
    if (fstat(from.Get(), &sourceInfo) != 0) return LastError();
    if (!S_ISREG(sourceInfo.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    struct stat targetInfo {};
    if (stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino)
        return {};
    return ReplaceThroughTemporary(target, sourceInfo.st_mode & 0777,
                                   [&](int to) { return CopyBytes(from.Get(), to); });
}

std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    struct stat existing {};
    mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : ProcessFileMode();
    return ReplaceThroughTemporary(path, mode, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

}  // namespace disk

namespace {

const FileSystem kDisk;
const FileSystem* g_files = &kDisk;

}  // namespace

const FileSystem& Files() { return *g_files; }

void ReplaceFileSystem(const FileSystem* files) { g_files = files ? files : &kDisk; }

}  // namespace tunedock
