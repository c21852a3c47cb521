/*
 * Each override asks one shared check whether the plan picks this call. A picked call returns -1
 * with errno set, and any other goes on to the base class with its arguments unchanged. Apart from
 * closing, a picked call never reaches the wrapped file system, so it changes nothing on disk.
 */
#include "platform/faulty_file_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tunedock {

// With nth 3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless the plan is
// persistent. The counter is atomic, so calls from several threads get different numbers.
bool FaultyFileSystem::Faulted(bool removal) const {
    // Returning before the count keeps the numbers of the writing calls the same, however many
    // removals a cleanup makes between them.
    if (removal && !m_plan.kill) return false;
    long call = ++m_calls;
    // The call is already counted, so a run with nth 0 shows through Calls() how many calls a
    // later plan can pick from.
    if (m_plan.nth == 0) return false;
    bool fails = m_plan.persistent ? call >= m_plan.nth : call == m_plan.nth;
    if (!fails) return false;
    // SIGKILL cannot be caught, so no destructor or cleanup runs after this.
    if (m_plan.kill) raise(SIGKILL);
    errno = static_cast<int>(m_plan.error);
    return true;
}

int FaultyFileSystem::MakeFolder(const std::string& path, mode_t mode) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::MakeFolder(path, mode);
}
int FaultyFileSystem::MakeTemporary(std::string& pattern) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::MakeTemporary(pattern);
}
int FaultyFileSystem::MakeTemporaryFolder(std::string& pattern) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::MakeTemporaryFolder(pattern);
}
ssize_t FaultyFileSystem::Write(int fd, const void* data, std::size_t size) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::Write(fd, data, size);
}
ssize_t FaultyFileSystem::CopyRange(int from, int to, std::size_t size) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::CopyRange(from, to, size);
}
int FaultyFileSystem::ChangeMode(int fd, mode_t mode) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::ChangeMode(fd, mode);
}
int FaultyFileSystem::SyncFile(int fd) const { return Faulted(false) ? -1 : PassThroughFileSystem::SyncFile(fd); }
int FaultyFileSystem::SyncFileSystem(int fd) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::SyncFileSystem(fd);
}
// The descriptor is closed whatever the answer, so none leaks.
int FaultyFileSystem::CloseWritten(int fd) const {
    int closed = PassThroughFileSystem::CloseWritten(fd);
    // An unpicked call leaves errno alone, so a real failure of the close keeps its own error
    // number.
    return Faulted(false) ? -1 : closed;
}
int FaultyFileSystem::Rename(const std::string& from, const std::string& to, unsigned flags) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::Rename(from, to, flags);
}
int FaultyFileSystem::Link(const std::string& existing, const std::string& path) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::Link(existing, path);
}
int FaultyFileSystem::SymbolicLink(const std::string& target, const std::string& path) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::SymbolicLink(target, path);
}
int FaultyFileSystem::Remove(const std::string& path) const {
    return Faulted(true) ? -1 : PassThroughFileSystem::Remove(path);
}
int FaultyFileSystem::RemoveFolder(const std::string& path) const {
    return Faulted(true) ? -1 : PassThroughFileSystem::RemoveFolder(path);
}
int FaultyFileSystem::LinkAt(int fromFolder, const std::string& name, int toFolder, const std::string& newName) const {
    return Faulted(false) ? -1 : PassThroughFileSystem::LinkAt(fromFolder, name, toFolder, newName);
}
int FaultyFileSystem::RemoveAt(int folder, const std::string& name, int flags) const {
    return Faulted(true) ? -1 : PassThroughFileSystem::RemoveAt(folder, name, flags);
}

}  // namespace tunedock
