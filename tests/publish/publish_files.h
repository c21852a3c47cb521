// File systems for publishing tests: the real disk, watched or partly refused.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "platform/faulty_file_system.h"

namespace tunedock::testing {

// Puts a file system in place for the scope.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(const FileSystem& files) { ReplaceFileSystem(&files); }
    ~ScopedFileSystem() { ReplaceFileSystem(nullptr); }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
};

// The real disk, noting the name every file was put in place under.
class RecordingFileSystem : public PassThroughFileSystem {
public:
    int Rename(const std::string& from, const std::string& to, unsigned flags) const override {
        placed.push_back(to);
        return PassThroughFileSystem::Rename(from, to, flags);
    }
    mutable std::vector<std::string> placed;
};

// The real disk, except that nothing can be created inside one folder: its
// mode bits do that for most users, but not for root, who may run the tests.
class ReadOnlyFolderFileSystem : public RecordingFileSystem {
public:
    explicit ReadOnlyFolderFileSystem(std::string folder) : m_prefix(std::move(folder) + "/") {}
    int MakeFolder(const std::string& path, mode_t mode) const override {
        return Inside(path) ? Refused() : RecordingFileSystem::MakeFolder(path, mode);
    }
    int MakeTemporary(std::string& pattern) const override {
        return Inside(pattern) ? Refused() : RecordingFileSystem::MakeTemporary(pattern);
    }

private:
    bool Inside(const std::string& path) const { return path.compare(0, m_prefix.size(), m_prefix) == 0; }
    static int Refused() {
        errno = EACCES;
        return -1;
    }
    std::string m_prefix;
};

}  // namespace tunedock::testing
