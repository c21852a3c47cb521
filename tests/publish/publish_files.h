// File systems for publishing tests: the real disk, watched or partly refused.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tunedock::testing {

// Puts a file system in place for the scope.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(const FileSystem& files) { ReplaceFileSystem(&files); }
    ~ScopedFileSystem() { ReplaceFileSystem(nullptr); }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
};

// The real disk, noting every copy's target.
class RecordingFileSystem : public FileSystem {
public:
    std::error_code CopyFileReplacing(const std::string& source, const std::string& target,
                                      std::uint64_t* bytes) const override {
        copies.push_back(target);
        return FileSystem::CopyFileReplacing(source, target, bytes);
    }
    mutable std::vector<std::string> copies;
};

// The real disk, except that nothing can be created inside one folder: its
// mode bits do that for most users, but not for root, who may run the tests.
class ReadOnlyFolderFileSystem : public FileSystem {
public:
    explicit ReadOnlyFolderFileSystem(std::string folder) : m_prefix(std::move(folder) + "/") {}
    std::error_code CreateFolder(const std::string& path) const override {
        return Inside(path) ? Refused() : FileSystem::CreateFolder(path);
    }
    std::error_code CopyFileReplacing(const std::string& source, const std::string& target,
                                      std::uint64_t* bytes) const override {
        return Inside(target) ? Refused() : FileSystem::CopyFileReplacing(source, target, bytes);
    }
    std::error_code WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) const override {
        return Inside(path) ? Refused() : FileSystem::WriteFileReplacing(path, bytes);
    }

private:
    bool Inside(const std::string& path) const { return path.compare(0, m_prefix.size(), m_prefix) == 0; }
    static std::error_code Refused() { return std::make_error_code(std::errc::permission_denied); }
    std::string m_prefix;
};

}  // namespace tunedock::testing
