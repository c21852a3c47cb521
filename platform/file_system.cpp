/*
 * Files are written by filling a temporary beside the target and renaming it over the target, so a
 * reader of the target's name sees the old file or the new one, not a half-written one. Staging
 * and placing are separate steps that share a StagedFile: while its temporary name is set there is
 * a file to place or discard, and an empty name means nothing is left to do. Changes to the disk
 * go through a replaceable file system object, while plain reads call the system directly.
 * Temporaries carry the process id in their names, by which a later cleanup tells abandoned ones
 * from those in use.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/regular_file.h"

namespace tunedock {

// ---------------------------------------------------------------------------
// The real disk
// ---------------------------------------------------------------------------

int RealDisk::MakeFolder(const std::string& path, mode_t mode) const { return mkdir(path.c_str(), mode); }
// mkostemp writes the name it chose over the X's of the caller's string, which then names the new
// file. O_CLOEXEC keeps the descriptor out of programs started by exec.
int RealDisk::MakeTemporary(std::string& pattern) const { return mkostemp(pattern.data(), O_CLOEXEC); }
int RealDisk::MakeTemporaryFolder(std::string& pattern) const { return mkdtemp(pattern.data()) ? 0 : -1; }
ssize_t RealDisk::Write(int fd, const void* data, std::size_t size) const { return write(fd, data, size); }
// With null offsets both descriptors' own positions advance, so the next call, or a fallback that
// reads and writes, continues where this one stopped.
ssize_t RealDisk::CopyRange(int from, int to, std::size_t size) const {
    return copy_file_range(from, nullptr, to, nullptr, size, 0);
}
int RealDisk::ChangeMode(int fd, mode_t mode) const { return fchmod(fd, mode); }
int RealDisk::SyncFile(int fd) const { return fsync(fd); }
int RealDisk::SyncFileSystem(int fd) const { return syncfs(fd); }
int RealDisk::CloseWritten(int fd) const { return close(fd); }
int RealDisk::Rename(const std::string& from, const std::string& to, unsigned flags) const {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}
int RealDisk::Link(const std::string& existing, const std::string& path) const {
    return link(existing.c_str(), path.c_str());
}
int RealDisk::SymbolicLink(const std::string& target, const std::string& path) const {
    return symlink(target.c_str(), path.c_str());
}
int RealDisk::Remove(const std::string& path) const { return unlink(path.c_str()); }
int RealDisk::RemoveFolder(const std::string& path) const { return rmdir(path.c_str()); }
int RealDisk::LinkAt(int fromFolder, const std::string& name, int toFolder, const std::string& newName) const {
    return linkat(fromFolder, name.c_str(), toFolder, newName.c_str(), 0);
}
int RealDisk::RemoveAt(int folder, const std::string& name, int flags) const {
    return unlinkat(folder, name.c_str(), flags);
}

namespace {

const RealDisk kRealDisk;
// The pointer is not owned and has no lock: the object behind it must outlive its use, and it
// should be swapped only while no other thread is in a file operation.
const FileSystem* g_files = &kRealDisk;

}  // namespace

const FileSystem& Files() { return *g_files; }

const FileSystem& TheRealDisk() { return kRealDisk; }

// Null brings the real disk back, so Files() always has an object to return.
void ReplaceFileSystem(const FileSystem* files) { g_files = files ? files : &kRealDisk; }

// ---------------------------------------------------------------------------
// The operations
// ---------------------------------------------------------------------------

namespace disk {
namespace {

// TemporaryPattern builds names with this prefix and ProcessOfTemporary takes them apart, so both
// depend on it.
constexpr std::string_view kTemporaryPrefix = ".td-";

// Call this right after the failing call, before anything else can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// A NUL inside a path would silently cut it short at the system call.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        // This close skips the file system object and drops its result; written files are closed
        // through CloseWritten instead.
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes now through the file system, so that a failing close is seen.
    std::error_code CloseWritten() {
        int fd = m_fd;
        // Cleared first, so the destructor cannot close the same number again, even after a failed
        // close. By then the number may belong to another file.
        m_fd = -1;
        return Files().CloseWritten(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int m_fd;
};

std::error_code ErrorOf(const FileToRead& file) { return {file.Error(), std::generic_category()}; }

// A write may take only part of the bytes: if 100 are asked for and 60 are taken, the next round
// offers the last 40.
std::error_code WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = Files().Write(fd, data, size);
        if (written < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return LastError();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// Reads up to size bytes from the offset (or from the descriptor's own
// position when offset is negative); fewer only at the end of the file.
ssize_t ReadFully(int fd, std::uint8_t* data, std::size_t size, off_t offset = -1) {
    std::size_t got = 0;
    while (got < size) {
        // read moves the descriptor's position and so needs no offset, while pread must be told
        // how far the earlier parts got.
        ssize_t part = offset < 0 ? read(fd, data + got, size - got)
                                  : pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return -1;
        if (part == 0) break;
        got += static_cast<std::size_t>(part);
    }
    return static_cast<ssize_t>(got);
}

// Adds to copied only what has been written, and starts from the descriptors' current positions,
// so both must stand at the byte that copied counts up to.
std::error_code CopyByReading(int from, int to, std::uint64_t wanted, std::uint64_t& copied) {
    std::vector<std::uint8_t> buffer(kBufferSize);
    while (copied < wanted) {
        std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), wanted - copied));
        ssize_t got = ReadFully(from, buffer.data(), chunk);
        if (got < 0) return LastError();
        // The source ended before the wanted size. Without this check the loop would never finish.
        if (got == 0) return SourceChanged();
        if (std::error_code failure = WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) return failure;
        copied += static_cast<std::uint64_t>(got);
    }
    return {};
}

// Errors by which copy_file_range says it cannot copy between these two
// files at all, rather than that the copy failed.
bool CopyRangeUnsupported(int error) {
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL || error == EBADF;
}

// Exactly `wanted` bytes: in the kernel where it can (no bytes through user
// space), else by reading. A source that grows is not followed further.
std::error_code CopyContents(int from, int to, std::uint64_t wanted, std::uint64_t& copied) {
    // Requests are cut to 1 GiB, so 2.5 GiB takes at least three. The smaller value is picked in
    // 64 bits before it is narrowed to size_t.
    constexpr std::uint64_t kChunk = std::uint64_t{1} << 30;
    while (copied < wanted) {
        ssize_t got = Files().CopyRange(from, to, static_cast<std::size_t>(std::min(kChunk, wanted - copied)));
        if (got > 0) {
            copied += static_cast<std::uint64_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // Some file systems answer 0 for files whose size they do not know.
        bool unsupported = copied == 0 && (got == 0 || CopyRangeUnsupported(errno));
        // Reading takes over only while nothing has been copied. After the first bytes, 0 means
        // that the source became shorter and an error is a real one. A source cut to nothing also
        // comes here, and the reading copy then reports it.
        if (unsupported) return CopyByReading(from, to, wanted, copied);
        return got == 0 ? SourceChanged() : LastError();
    }
    return {};
}

// Whether two open files hold the same first `size` bytes; neither
// descriptor's position moves.
bool SameBytes(int a, int b, std::uint64_t size) {
    std::vector<std::uint8_t> left(kBufferSize);
    std::vector<std::uint8_t> right(kBufferSize);
    // 100000 bytes are compared as 65536 and then 34464. A size of 0 reads nothing and counts as
    // the same.
    for (std::uint64_t offset = 0; offset < size;) {
        std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left.size(), size - offset));
        const auto at = static_cast<off_t>(offset);
        ssize_t got = ReadFully(a, left.data(), chunk, at);
        // A short or failed read on either side counts as a difference, so in doubt the copy is
        // made.
        if (got != static_cast<ssize_t>(chunk) || ReadFully(b, right.data(), chunk, at) != got) return false;
        if (!std::equal(left.begin(), left.begin() + got, right.begin())) return false;
        offset += chunk;
    }
    return true;
}

// A target that already holds the source's bytes and permissions: a copy
// would write the same file again.
bool TargetAlreadyHolds(int source, const struct stat& sourceInfo, const std::string& target) {
    FileToRead existing = FileToRead::Open(target);
    if (!existing.IsRegular()) return false;
    const struct stat& targetInfo = existing.Status();
    // The same device and inode mean that source and target are one file, so there is nothing to
    // copy.
    if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) return true;
    // The target is compared with its set-id and sticky bits, the source without them, because a
    // copy carries only 0777. A target of 04755 beside a source of 0755 is therefore written
    // again.
    if (targetInfo.st_size != sourceInfo.st_size || (targetInfo.st_mode & 07777) != (sourceInfo.st_mode & 0777))
        return false;
    return SameBytes(source, existing.Descriptor(), static_cast<std::uint64_t>(sourceInfo.st_size));
}

// Gives "." for "a.txt", "/" for "/a.txt" and "/m" for "/m/a.txt". The temporary goes into this
// folder because a rename cannot cross file systems.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The process's umask, as the kernel tells it without changing it. Asking
// umask() itself means setting it for a moment, and two threads doing so at
// once can leave it at 0: every later file and folder would be world-writable.
mode_t ReadProcessUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The value is octal: a line with 0022 gives 022, and new files then get 0666 & ~022 = 0644.
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    mode_t mask = umask(0);  // no /proc: once, before any writer thread asks
    umask(mask);
    return mask;
}

mode_t ProcessFileMode() {
    // Read once, and the initialisation of a static is thread-safe. A later change of the umask in
    // this process is not noticed.
    static const mode_t mask = ReadProcessUmask();
    return 0666 & ~mask;
}

// kBeforeRename syncs the contents before the name can point at them. kLater leaves that to the
// caller, who can sync many files at once with SyncFileSystemOf.
enum class Durability { kLater, kBeforeRename };

// Fills a temporary file beside the target and gives it the mode. Nothing is
// left behind on failure. The temporary name is short and its own, so any
// name the folder accepts can be the target's.
std::error_code FillTemporary(const std::string& target, mode_t mode, Durability durability,
                              const std::function<std::error_code(int fd)>& fill, StagedFile& staged) {
    // The temporary field holds only a pattern until MakeTemporary fills in the real name.
    staged = StagedFile{TemporaryPattern(FolderOf(target)), target, 0};
    Descriptor file(Files().MakeTemporary(staged.temporary));
    if (!file.Valid()) {
        std::error_code failure = LastError();
        // No file was made, so the name is cleared to keep a later Discard from removing something
        // by it.
        staged.temporary.clear();
        return failure;
    }
    std::error_code failure = fill(file.Get());
    if (!failure && durability == Durability::kBeforeRename && Files().SyncFile(file.Get()) != 0) failure = LastError();
    // mkostemp creates the file for its owner alone. fchmod sets the wanted mode exactly, as the
    // umask does not apply to it.
    if (!failure && Files().ChangeMode(file.Get(), mode) != 0) failure = LastError();
    // The file is closed even after a failure, but the earlier error is kept, as it is the cause.
    // A failing close counts too, since some file systems report a lost write only there.
    std::error_code closed = file.CloseWritten();
    if (!failure) failure = closed;
    if (failure) Discard(staged);
    return failure;
}

std::error_code StageWithDurability(const std::string& target, std::span<const std::uint8_t> bytes,
                                    Durability durability, StagedFile& staged) {
    if (HasNul(target)) return std::make_error_code(std::errc::invalid_argument);
    struct stat existing {};
    // Replacing a file keeps its permissions, so one with 0600 stays 0600; a new file gets the
    // default mode.
    mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : ProcessFileMode();
    std::error_code failure = FillTemporary(
        target, mode, durability, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, staged);
    staged.bytes = failure ? 0 : bytes.size();
    return failure;
}

std::error_code WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability,
                           unsigned renameFlags) {
    StagedFile staged;
    if (std::error_code failure = StageWithDurability(path, bytes, durability, staged)) return failure;
    if (Files().Rename(staged.temporary, staged.target, renameFlags) == 0) return {};
    // Taken before Discard, whose own removal could change errno.
    std::error_code failure = LastError();
    Discard(staged);
    return failure;
}

// The process a temporary's name holds, or 0 when it names none.
pid_t ProcessOfTemporary(std::string_view name) {
    if (!IsTemporaryName(name)) return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    pid_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // ".td-4711-a1B2c3" gives 4711, while ".td-4711" gives 0 because no dash follows the number.
    // The type is signed, so a name such as ".td--5-x" gives -5, and callers must expect negative
    // values.
    if (error != std::errc() || end == name.data() || end == name.data() + name.size() || *end != '-') return 0;
    return pid;
}

std::string PathIn(const std::string& folder, std::string_view name) {
    std::string path = folder;
    path += '/';
    path += name;
    return path;
}

// A folder entry that is a folder itself (never a link to one).
bool IsFolder(const std::string& path, unsigned char type) {
    // Some file systems do not fill in the entry type; only then is the extra lstat needed.
    if (type != DT_UNKNOWN) return type == DT_DIR;
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::error_code NotARegularFile() {
    // The system has no error number for it; a category of its own says it in words.
    class Category : public std::error_category {
    public:
        const char* name() const noexcept override { return "tunedock.file"; }
        std::string message(int) const override { return "not a regular file"; }
    };
    // Error categories are compared by address, so every call must hand out this one object. The
    // value 1 matters only in not being 0, which would mean success.
    static const Category category;
    return {1, category};
}

std::error_code SourceChanged() {
    class Category : public std::error_category {
    public:
        const char* name() const noexcept override { return "tunedock.source"; }
        std::string message(int) const override { return "the file was cut short while it was being copied"; }
    };
    static const Category category;
    return {1, category};
}

std::error_code CreateFolder(const std::string& path) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    // The kernel takes the umask off 0777, so 022 gives a folder of 0755.
    if (Files().MakeFolder(path, 0777) != 0) return LastError();
    return {};
}

std::error_code StageCopy(const std::string& source, const std::string& target, StagedFile& staged) {
    // Set before the first check, so that after an early return the temporary name is empty and
    // PutInPlace or Discard does nothing.
    staged = StagedFile{"", target, 0};
    if (HasNul(source) || HasNul(target)) return std::make_error_code(std::errc::invalid_argument);
    FileToRead from = FileToRead::Open(source);
    if (!from.IsOpen()) return ErrorOf(from);
    if (!from.IsRegular()) return NotARegularFile();
    const struct stat& sourceInfo = from.Status();
    // The size it has now is the size it is published with, however it grows.
    const auto size = static_cast<std::uint64_t>(sourceInfo.st_size);
    // An unchanged target leaves the temporary name empty, which makes PutInPlace succeed without
    // a rename. The bytes field still reports the full size.
    if (TargetAlreadyHolds(from.Descriptor(), sourceInfo, target)) {
        staged.bytes = size;
        return {};
    }
    std::uint64_t copied = 0;
    std::error_code failure = FillTemporary(
        target, sourceInfo.st_mode & 0777, Durability::kLater,
        [&](int to) { return CopyContents(from.Descriptor(), to, size, copied); }, staged);
    staged.bytes = failure ? 0 : copied;
    return failure;
}

std::error_code StageBytes(const std::string& target, std::span<const std::uint8_t> bytes, StagedFile& staged) {
    return StageWithDurability(target, bytes, Durability::kLater, staged);
}

// Afterwards the temporary name is empty whether the rename worked or not, so a failed placement
// cannot be repeated without staging again.
std::error_code PutInPlace(StagedFile& staged, Placement placement) {
    if (staged.temporary.empty()) return {};
    // With RENAME_NOREPLACE the kernel checks and renames in one step: an existing target gives
    // EEXIST and stays as it was.
    unsigned flags = placement == Placement::kOnlyIfAbsent ? RENAME_NOREPLACE : 0;
    if (Files().Rename(staged.temporary, staged.target, flags) != 0) {
        std::error_code failure = LastError();
        Discard(staged);
        return failure;
    }
    // The file now has the target's name, so a later Discard must find nothing to remove.
    staged.temporary.clear();
    return {};
}

// May be called more than once. The result of the removal is dropped, as callers already hold the
// error that matters.
void Discard(StagedFile& staged) {
    if (!staged.temporary.empty()) Files().Remove(staged.temporary);
    staged.temporary.clear();
}

std::error_code CopyFileReplacing(const std::string& source, const std::string& target, std::uint64_t* bytesCopied) {
    // Zeroed first, so that a failure reports no bytes.
    if (bytesCopied) *bytesCopied = 0;
    StagedFile staged;
    std::error_code failure = StageCopy(source, target, staged);
    if (!failure) failure = PutInPlace(staged);
    if (!failure && bytesCopied) *bytesCopied = staged.bytes;
    return failure;
}

std::error_code WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteBytes(path, bytes, Durability::kLater, 0);
}

std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteBytes(path, bytes, Durability::kBeforeRename, 0);
}

std::error_code WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteBytes(path, bytes, Durability::kBeforeRename, RENAME_NOREPLACE);
}

// The path only picks the file system: syncfs writes out everything pending on it, so one call
// covers many files staged with kLater.
std::error_code SyncFileSystemOf(const std::string& path) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    FileToRead any = FileToRead::Open(path);
    if (!any.IsOpen()) return ErrorOf(any);
    return Files().SyncFileSystem(any.Descriptor()) == 0 ? std::error_code() : LastError();
}

// Syncing a folder writes out its entries, which is what makes a new or renamed name last through
// a power cut. Syncing the file itself does not promise that.
std::error_code SyncFolder(const std::string& path) {
    if (HasNul(path)) return std::make_error_code(std::errc::invalid_argument);
    Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return LastError();
    return Files().SyncFile(folder.Get()) == 0 ? std::error_code() : LastError();
}

// O_NOFOLLOW makes the open fail on a symbolic link, so a removal never walks into the folder a
// link points at. RemoveEntry relies on that failure.
OpenFolder OpenFolder::Inside(int parent, const std::string& name) {
    int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {nullptr, errno};
    DIR* listing = fdopendir(fd);
    if (!listing) {
        int error = errno;
        // fdopendir takes over the descriptor only when it succeeds. The error is saved first, as
        // close may change errno.
        close(fd);
        return {nullptr, error};
    }
    return {listing, 0};
}

OpenFolder OpenFolder::AtPath(const std::string& path) {
    DIR* listing = opendir(path.c_str());
    return {listing, listing ? 0 : errno};
}

OpenFolder::~OpenFolder() {
    if (m_listing) closedir(m_listing);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : m_listing(other.m_listing), m_error(other.m_error) {
    // Without this both objects would close the same listing.
    other.m_listing = nullptr;
}

// The listing still owns this descriptor, so callers must not close it or use it after the
// OpenFolder is gone.
int OpenFolder::Descriptor() const { return m_listing ? dirfd(m_listing) : -1; }

// The whole list is read before it is returned, so callers can remove entries without disturbing
// the walk. There is no rewind: a second call goes on from where the first stopped.
std::vector<OpenFolder::Entry> OpenFolder::Entries() {
    std::vector<Entry> entries;
    if (!m_listing) return entries;
    while (dirent* entry = readdir(m_listing)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        struct stat info {};
        // If this status call fails the type stays DT_UNKNOWN, and RemoveEntry then tries the
        // entry as a file first.
        if (type == DT_UNKNOWN && fstatat(dirfd(m_listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            type = static_cast<unsigned char>(IFTODT(info.st_mode));
        entries.push_back({std::string(name), type, entry->d_ino});
    }
    return entries;
}

namespace {

// Declared early because RemoveEntry and RemoveEntries call each other, one level of folders per
// round.
std::error_code RemoveEntries(OpenFolder& folder);

// A missing entry is no error: it is gone either way.
std::error_code UnlessGone() { return errno == ENOENT ? std::error_code() : LastError(); }

// An entry of the folder and everything under it. The listing's type may be
// out of date: an entry that is not what it said is removed as what it is.
std::error_code RemoveEntry(int folder, const OpenFolder::Entry& entry) {
    if (entry.type != DT_DIR) {
        if (Files().RemoveAt(folder, entry.name, 0) == 0) return {};
        // On Linux, EISDIR means the entry is a folder after all, so control falls through to the
        // folder steps below.
        if (errno != EISDIR) return UnlessGone();
    }
    OpenFolder inner = OpenFolder::Inside(folder, entry.name);
    // The listing said folder, but the entry is now a file or a link, so it is removed without
    // AT_REMOVEDIR.
    if (!inner.IsOpen() && (inner.Error() == ENOTDIR || inner.Error() == ELOOP))
        return Files().RemoveAt(folder, entry.name, 0) == 0 ? std::error_code() : UnlessGone();
    // A folder that could not be opened lists no entries. The removal below is still tried: it
    // succeeds if the folder is empty, and otherwise its error is the answer.
    std::error_code failure = RemoveEntries(inner);
    if (Files().RemoveAt(folder, entry.name, AT_REMOVEDIR) != 0 && !failure) failure = UnlessGone();
    return failure;
}

// Every entry of the folder; the first failure is the answer, the rest are still tried.
std::error_code RemoveEntries(OpenFolder& folder) {
    std::error_code failure;
    for (const OpenFolder::Entry& entry : folder.Entries())
        if (std::error_code part = RemoveEntry(folder.Descriptor(), entry); part && !failure) failure = part;
    return failure;
}

}  // namespace

std::error_code RemoveTree(const std::string& path) {
    struct stat info {};
    // lstat looks at the path itself, so a link to a folder is removed as a link and its target's
    // contents stay.
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code() : LastError();
    if (!S_ISDIR(info.st_mode)) return Files().Remove(path) == 0 || errno == ENOENT ? std::error_code() : LastError();
    OpenFolder folder = OpenFolder::Inside(AT_FDCWD, path);
    std::error_code failure = RemoveEntries(folder);
    if (Files().RemoveFolder(path) != 0 && errno != ENOENT && !failure) failure = LastError();
    return failure;
}

bool IsTemporaryName(std::string_view name) { return name.starts_with(kTemporaryPrefix); }

bool IsStaleTemporary(std::string_view name) {
    if (!IsTemporaryName(name)) return false;
    pid_t pid = ProcessOfTemporary(name);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it is gone,
    // while EPERM means it runs under another user, so its file is kept. Values of 0 or less count
    // as stale before kill is reached, which would take them as process groups.
    return pid <= 0 || (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH);
}

bool IsOwnTemporary(std::string_view name) { return ProcessOfTemporary(name) == getpid(); }

std::string TemporaryPattern(const std::string& folder) {
    // For the folder "/m" and process 4711 this gives "/m/.td-4711-XXXXXX". mkostemp and mkdtemp
    // need the six X's at the very end.
    return folder + "/" + std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-XXXXXX";
}

void RemoveTemporaries(const std::string& folder, bool recursive, bool (*which)(std::string_view name)) {
    DIR* listing = opendir(folder.c_str());
    if (!listing) return;
    std::vector<std::string> doomed;
    std::vector<std::string> below;
    while (dirent* entry = readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A temporary that the caller's test declines is left alone and not searched either, even
        // if it is a folder.
        if (IsTemporaryName(name)) {
            if (which(name)) doomed.push_back(PathIn(folder, name));
        } else if (recursive && IsFolder(PathIn(folder, name), entry->d_type)) {
            below.push_back(PathIn(folder, name));
        }
    }
    // Closed before anything is removed or searched, so deep recursion does not hold one open
    // listing per level.
    closedir(listing);
    // Failures are ignored: what cannot be removed now stays for a later cleanup.
    for (const std::string& path : doomed) RemoveTree(path);
    for (const std::string& path : below) RemoveTemporaries(path, true, which);
}

}  // namespace disk
}  // namespace tunedock
