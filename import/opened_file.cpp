#include "import/opened_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tunedock::import {
namespace {

struct ErrorReason {
    int error;
    const char* reason;
};

const ErrorReason kErrorReasons[] = {
    {EACCES, "it cannot be read: permission denied"}, {EPERM, "it cannot be read: permission denied"},
    {ELOOP, "its links lead round in a loop"},        {ENAMETOOLONG, "its path is longer than the system allows"},
    {ENOENT, "it vanished before it could be read"},  {ENOTDIR, "a part of its path is a file, not a folder"},
};

struct KindReason {
    mode_t kind;
    const char* reason;
};

const KindReason kKindReasons[] = {
    {S_IFIFO, "it is a named pipe, not a regular file"}, {S_IFCHR, "it is a device, not a regular file"},
    {S_IFBLK, "it is a device, not a regular file"},     {S_IFSOCK, "it is a socket, not a regular file"},
    {S_IFDIR, "it is a folder, not a regular file"},
};

std::string ReasonForKind(mode_t mode) {
    for (const KindReason& row : kKindReasons)
        if ((mode & S_IFMT) == row.kind) return row.reason;
    return "it is not a regular file";
}

// A link whose target is missing names the target, so it can be mended.
std::string DanglingLinkReason(const std::string& path) {
    std::array<char, 4096> target{};
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (length < 0) return ReasonForError(ENOENT);
    return "it is a link to " + std::string(target.data(), static_cast<std::size_t>(length)) + ", which does not exist";
}

// Why stat failed: a missing target of a link is told apart from a file
// that was listed and is gone now.
std::string StatProblem(const std::string& path, int error) {
    struct stat link {};
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return DanglingLinkReason(path);
    return ReasonForError(error);
}

}  // namespace

std::string ReasonForError(int error) {
    for (const ErrorReason& row : kErrorReasons)
        if (row.error == error) return row.reason;
    return std::string("it cannot be read: ") + std::strerror(error);
}

OpenedFile OpenedFile::Open(const std::string& path) {
    // The kind is asked before opening, so no device is ever opened.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {path, -1, 0, StatProblem(path, errno)};
    if (!S_ISREG(info.st_mode)) return {path, -1, 0, ReasonForKind(info.st_mode)};
    // Non-blocking, in case the name was swapped for a pipe since.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return {path, -1, 0, StatProblem(path, errno)};
    std::string problem;
    if (::fstat(descriptor, &info) != 0)
        problem = ReasonForError(errno);
    else if (!S_ISREG(info.st_mode))
        problem = ReasonForKind(info.st_mode);
    if (!problem.empty()) {
        ::close(descriptor);
        return {path, -1, 0, problem};
    }
    return {path, descriptor, static_cast<std::uint64_t>(info.st_size), {}};
}

OpenedFile::OpenedFile(std::string path, int descriptor, std::uint64_t size, std::string problem)
    : m_path(std::move(path)), m_descriptor(descriptor), m_size(size), m_problem(std::move(problem)) {}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_size(other.m_size),
      m_problem(std::move(other.m_problem)) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
    if (this == &other) return *this;
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_path = std::move(other.m_path);
    m_descriptor = std::exchange(other.m_descriptor, -1);
    m_size = other.m_size;
    m_problem = std::move(other.m_problem);
    return *this;
}

OpenedFile::~OpenedFile() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

}  // namespace tunedock::import
