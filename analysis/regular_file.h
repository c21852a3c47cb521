// A music file opened for reading by offset: hashed and decoded through the
// same descriptor, so both see the same file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/regular_file.h"

namespace tunedock::analysis {

// What tells one state of a file from another without reading it: a file
// rewritten in place changes its change time, one replaced its inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// False when the path names no regular file (missing, a folder, a pipe).
bool IdentifyFile(const std::string& path, FileIdentity& identity);

class RegularFile {
public:
    // False and the system's reason when the path cannot be opened or is not
    // a regular file; a pipe or device is refused without waiting for it.
    bool Open(const std::string& path, std::string& reason);
    std::uint64_t Size() const { return m_identity.size; }
    // As the descriptor found it when opened.
    const FileIdentity& Identity() const { return m_identity; }
    // Fills bytes from the offset on: the count read, 0 at the end, -1 on an
    // error (errno says which).
    long ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;

private:
    FileToRead m_file;
    FileIdentity m_identity;
};

}  // namespace tunedock::analysis
