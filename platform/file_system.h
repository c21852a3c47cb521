// Files and folders on disk as publishing and saving write them. Every write
// goes to a temporary file in the target's folder that is renamed over the
// target, so an interrupted write leaves the old file or the new one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace tunedock {

// The operations themselves. Paths are UTF-8; an empty error code is success.
namespace disk {

// One folder; an existing folder is an error (file_exists), as on Windows.
std::error_code CreateFolder(const std::string& path);
// The source's bytes and permissions replace the target. Only a regular file
// is read (a pipe, device or folder is refused with NotARegularFile() and
// opening it never blocks). A target that is the source itself, under any spelling of
// its path, is left as it is. Not made durable: see SyncFileSystemOf.
std::error_code CopyFileReplacing(const std::string& source, const std::string& target,
                                  std::uint64_t* bytesCopied = nullptr);
// The bytes replace the target; an existing target keeps its permissions.
// Not made durable: see SyncFileSystemOf.
std::error_code WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
// WriteFileReplacing, with the new bytes on the disk before the rename.
std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// Everything written so far to the file system that holds the path.
std::error_code SyncFileSystemOf(const std::string& path);

// The error for a source that is not a regular file.
std::error_code NotARegularFile();

// For tests: from the Nth system call that writes (creating, writing,
// syncing, changing modes, closing a written file, renaming; counted from
// 1 after this call) on, such calls fail with the error: every one of them
// when `persistent` (a full disk), only the Nth otherwise (a passing fault).
// 0 turns faults off. WritingCalls() counts the calls since the last setting.
void FailWritingCalls(long nth, std::errc error, bool persistent);
long WritingCalls();

}  // namespace disk

// What the module calls; tests replace it to see failures a real disk does
// not give on demand. Each member does what its namesake in disk:: does.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::error_code CreateFolder(const std::string& path) const { return disk::CreateFolder(path); }
    virtual std::error_code CopyFileReplacing(const std::string& source, const std::string& target,
                                              std::uint64_t* bytesCopied) const {
        return disk::CopyFileReplacing(source, target, bytesCopied);
    }
    virtual std::error_code WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) const {
        return disk::WriteFileReplacing(path, bytes);
    }
    virtual std::error_code SyncFileSystemOf(const std::string& path) const { return disk::SyncFileSystemOf(path); }
};

const FileSystem& Files();
// Null puts the real disk back.
void ReplaceFileSystem(const FileSystem* files);

}  // namespace tunedock
