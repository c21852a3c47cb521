// Files and folders on disk as publishing, saving and the import write them.
//
// FileSystem is the one seam between this code and the disk: the system calls
// that change what is on it. Every write of the module and of the host goes
// through the one in place (Files()), the real disk unless a test put another
// there (platform/faulty_file_system.h fails or kills at a chosen call). The
// operations in disk:: are built on it: every write goes to a temporary file
// beside its target, renamed over the target, so an interrupted write leaves
// the old file or the new one.
#pragma once

#include <sys/types.h>

#include <dirent.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tunedock {

// Each call answers as the system call it names does: -1 (or a negative
// count) with errno set on failure.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int MakeFolder(const std::string& path, mode_t mode) const = 0;  // mkdir
    // mkostemp: the pattern's trailing XXXXXX are replaced by the name made.
    virtual int MakeTemporary(std::string& pattern) const = 0;
    // mkdtemp, answering 0 or -1.
    virtual int MakeTemporaryFolder(std::string& pattern) const = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) const = 0;
    // copy_file_range from the descriptors' current offsets.
    virtual ssize_t CopyRange(int from, int to, std::size_t size) const = 0;
    virtual int ChangeMode(int fd, mode_t mode) const = 0;
    virtual int SyncFile(int fd) const = 0;
    virtual int SyncFileSystem(int fd) const = 0;
    // Closes a descriptor that was written through; it is closed whatever the answer.
    virtual int CloseWritten(int fd) const = 0;
    // renameat2: flags 0, RENAME_NOREPLACE or RENAME_EXCHANGE.
    virtual int Rename(const std::string& from, const std::string& to, unsigned flags) const = 0;
    virtual int Link(const std::string& existing, const std::string& path) const = 0;
    virtual int SymbolicLink(const std::string& target, const std::string& path) const = 0;
    virtual int Remove(const std::string& path) const = 0;        // unlink
    virtual int RemoveFolder(const std::string& path) const = 0;  // rmdir
    // linkat between two open folders, never through a link: the entry
    // `name` of fromFolder under `newName` in toFolder.
    virtual int LinkAt(int fromFolder, const std::string& name, int toFolder, const std::string& newName) const = 0;
    // unlinkat of an entry of an open folder: flags 0, or AT_REMOVEDIR.
    virtual int RemoveAt(int folder, const std::string& name, int flags) const = 0;
};

// The system calls themselves.
class RealDisk final : public FileSystem {
public:
    int MakeFolder(const std::string& path, mode_t mode) const override;
    int MakeTemporary(std::string& pattern) const override;
    int MakeTemporaryFolder(std::string& pattern) const override;
    ssize_t Write(int fd, const void* data, std::size_t size) const override;
    ssize_t CopyRange(int from, int to, std::size_t size) const override;
    int ChangeMode(int fd, mode_t mode) const override;
    int SyncFile(int fd) const override;
    int SyncFileSystem(int fd) const override;
    int CloseWritten(int fd) const override;
    int Rename(const std::string& from, const std::string& to, unsigned flags) const override;
    int Link(const std::string& existing, const std::string& path) const override;
    int SymbolicLink(const std::string& target, const std::string& path) const override;
    int Remove(const std::string& path) const override;
    int RemoveFolder(const std::string& path) const override;
    int LinkAt(int fromFolder, const std::string& name, int toFolder, const std::string& newName) const override;
    int RemoveAt(int folder, const std::string& name, int flags) const override;
};

// The file system in place; the real disk unless replaced.
const FileSystem& Files();
const FileSystem& TheRealDisk();
// Null puts the real disk back.
void ReplaceFileSystem(const FileSystem* files);

// The operations, each through Files(). Paths are UTF-8; an empty error code
// is success.
namespace disk {

// One folder; an existing folder is an error (file_exists), as on Windows.
std::error_code CreateFolder(const std::string& path);

// A file's new bytes waiting beside the target under a temporary name, put
// in place later, so that a set of files can all arrive before any replaces
// an old one. Without a temporary the target already holds these bytes.
struct StagedFile {
    std::string temporary;  // empty: nothing to put in place
    std::string target;
    std::uint64_t bytes = 0;
};

// The source's bytes and permissions into a temporary beside the target.
// Only a regular file is read (a pipe, device or folder is refused with
// NotARegularFile(), and opening it never blocks); no more bytes are copied
// than the source held when it was opened, and one that shrinks meanwhile
// gives SourceChanged(). A target that is the source itself, or that already
// holds the same bytes and permissions, needs no temporary. Not durable: see
// SyncFileSystemOf.
std::error_code StageCopy(const std::string& source, const std::string& target, StagedFile& staged);
// The bytes into a temporary beside the target, which keeps its permissions.
std::error_code StageBytes(const std::string& target, std::span<const std::uint8_t> bytes, StagedFile& staged);
enum class Placement {
    kReplacing,     // over an old file of the target's name
    kOnlyIfAbsent,  // only where there is none; an old file stays, the temporary goes (file_exists)
};
// The temporary renamed to the target's name.
std::error_code PutInPlace(StagedFile& staged, Placement placement = Placement::kReplacing);
// The temporary removed, the target left as it was.
void Discard(StagedFile& staged);

// StageCopy, then PutInPlace (or Discard on failure).
std::error_code CopyFileReplacing(const std::string& source, const std::string& target,
                                  std::uint64_t* bytesCopied = nullptr);
// The bytes replace the target; an existing target keeps its permissions.
// Not made durable: see SyncFileSystemOf.
std::error_code WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
// WriteFileReplacing, with the new bytes on the disk before the rename.
std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// WriteFileAtomically, but an existing file is an error (file_exists) and
// stays as it is.
std::error_code WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// Everything written so far to the file system that holds the path.
std::error_code SyncFileSystemOf(const std::string& path);
// The folder's own entries (names made, renamed or removed in it).
std::error_code SyncFolder(const std::string& path);
// The file or folder and everything under it; a missing path is no error.
// Links are removed, never followed.
std::error_code RemoveTree(const std::string& path);

// A folder opened to walk it by its entries' names (the *at calls), which
// saves the system looking up the whole path again for each entry. Closed
// with the object.
class OpenFolder {
public:
    // The entry of an open folder (AT_FDCWD: a path), never through a link.
    static OpenFolder Inside(int parent, const std::string& name);
    // The folder at the path, through links.
    static OpenFolder AtPath(const std::string& path);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&&) = delete;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const { return m_listing != nullptr; }
    // The errno of a failed open.
    int Error() const { return m_error; }
    int Descriptor() const;

    struct Entry {
        std::string name;
        unsigned char type;  // DT_REG, DT_DIR, DT_LNK, ...: as the listing says, else asked of the entry
        ino_t inode;         // as the listing says
    };
    // The entries, "." and ".." left out. Each type comes with the listing
    // where the file system gives it; else the entry is asked, without
    // following a link (DT_UNKNOWN stays for one gone meanwhile). Read once
    // per opening.
    std::vector<Entry> Entries();

private:
    OpenFolder(DIR* listing, int error) : m_listing(listing), m_error(error) {}
    DIR* m_listing;
    int m_error;
};

// The error for a source that is not a regular file.
std::error_code NotARegularFile();
// The error for a source that held fewer bytes at the end of its copy than
// when it was opened.
std::error_code SourceChanged();

// Temporary files and folders are named ".td-PID-XXXXXX": the process that
// made them and a unique part. Such names are never published or served.
bool IsTemporaryName(std::string_view name);
// A temporary whose process has ended (or that names none): left by a run
// that was killed, safe to remove.
bool IsStaleTemporary(std::string_view name);
// A temporary of this process.
bool IsOwnTemporary(std::string_view name);
// The pattern of a new temporary in the folder, for MakeTemporary or mkdtemp.
std::string TemporaryPattern(const std::string& folder);
// Removes every temporary in the folder (and, when recursive, its
// sub-folders) for which `which` answers true; temporary folders go whole.
void RemoveTemporaries(const std::string& folder, bool recursive, bool (*which)(std::string_view name));

}  // namespace disk
}  // namespace tunedock
