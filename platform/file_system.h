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
// The source's bytes and permissions replace the target. A target that is the
// source itself, under any spelling of its path, is left as it is.
std::error_code CopyFileReplacing(const std::string& source, const std::string& target);
// The bytes replace the target; an existing target keeps its permissions.
std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace disk

// What the module calls; tests replace it to see failures a real disk does
// not give on demand. Each member does what its namesake in disk:: does.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::error_code CreateFolder(const std::string& path) const { return disk::CreateFolder(path); }
    virtual std::error_code CopyFileReplacing(const std::string& source, const std::string& target) const {
        return disk::CopyFileReplacing(source, target);
    }
    virtual std::error_code WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) const {
        return disk::WriteFileAtomically(path, bytes);
    }
};

const FileSystem& Files();
// Null puts the real disk back.
void ReplaceFileSystem(const FileSystem* files);

}  // namespace tunedock
