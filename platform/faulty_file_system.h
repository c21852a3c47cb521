// File systems that wrap another, usually the real disk: one that passes
// every call through, for tests to watch or change single calls, and one that
// fails, or ends the process, at a chosen call, giving on demand the faults a
// real disk gives only now and then (a full disk, an I/O error, a kill -9 half
// way).
#pragma once

#include <atomic>
#include <system_error>

#include "platform/file_system.h"

namespace tunedock {

class PassThroughFileSystem : public FileSystem {
public:
    explicit PassThroughFileSystem(const FileSystem& inner = TheRealDisk()) : m_inner(inner) {}

    int MakeFolder(const std::string& path, mode_t mode) const override { return m_inner.MakeFolder(path, mode); }
    int MakeTemporary(std::string& pattern) const override { return m_inner.MakeTemporary(pattern); }
    int MakeTemporaryFolder(std::string& pattern) const override { return m_inner.MakeTemporaryFolder(pattern); }
    ssize_t Write(int fd, const void* data, std::size_t size) const override { return m_inner.Write(fd, data, size); }
    ssize_t CopyRange(int from, int to, std::size_t size) const override { return m_inner.CopyRange(from, to, size); }
    int ChangeMode(int fd, mode_t mode) const override { return m_inner.ChangeMode(fd, mode); }
    int SyncFile(int fd) const override { return m_inner.SyncFile(fd); }
    int SyncFileSystem(int fd) const override { return m_inner.SyncFileSystem(fd); }
    int CloseWritten(int fd) const override { return m_inner.CloseWritten(fd); }
    int Rename(const std::string& from, const std::string& to, unsigned flags) const override {
        return m_inner.Rename(from, to, flags);
    }
    int Link(const std::string& existing, const std::string& path) const override {
        return m_inner.Link(existing, path);
    }
    int SymbolicLink(const std::string& target, const std::string& path) const override {
        return m_inner.SymbolicLink(target, path);
    }
    int Remove(const std::string& path) const override { return m_inner.Remove(path); }
    int RemoveFolder(const std::string& path) const override { return m_inner.RemoveFolder(path); }
    int LinkAt(int fromFolder, const std::string& name, int toFolder, const std::string& newName) const override {
        return m_inner.LinkAt(fromFolder, name, toFolder, newName);
    }
    int RemoveAt(int folder, const std::string& name, int flags) const override {
        return m_inner.RemoveAt(folder, name, flags);
    }

private:
    const FileSystem& m_inner;
};

struct FaultPlan {
    long nth = 0;  // the call that fails, counted from 1; 0: none
    std::errc error = std::errc::io_error;
    bool persistent = false;  // every call from the nth on fails, as on a full disk
    bool kill = false;        // the process is killed (SIGKILL) at the nth call instead, as by kill -9
};

class FaultyFileSystem final : public PassThroughFileSystem {
public:
    explicit FaultyFileSystem(const FileSystem& inner, FaultPlan plan = {})
        : PassThroughFileSystem(inner), m_plan(plan) {}

    // Calls that write (creating, writing, copying, changing modes, syncing,
    // closing a written file, renaming, linking) are counted, and removals
    // too when the plan kills; a full disk still removes files.
    long Calls() const { return m_calls.load(); }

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

private:
    // True, with errno set, when this call is to fail.
    bool Faulted(bool removal) const;

    FaultPlan m_plan;
    mutable std::atomic<long> m_calls{0};
};

// Puts a file system in place for the scope, and the one before it back after.
class FileSystemInPlace {
public:
    explicit FileSystemInPlace(const FileSystem& files) : m_before(&Files()) { ReplaceFileSystem(&files); }
    ~FileSystemInPlace() { ReplaceFileSystem(m_before); }
    FileSystemInPlace(const FileSystemInPlace&) = delete;
    FileSystemInPlace& operator=(const FileSystemInPlace&) = delete;

private:
    const FileSystem* m_before;
};

}  // namespace tunedock
