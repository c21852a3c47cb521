#include "import/opened_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_kind.h"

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

std::string ReasonForKind(mode_t mode) {
    std::string_view words = KindInWords(KindOfMode(mode));
    if (words.empty()) return "it is not a regular file";
    return "it is " + std::string(words) + ", not a regular file";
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
    if (error == ENOENT && KindOfEntry(path) == FileKind::kSymbolicLink) return DanglingLinkReason(path);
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
    if (::stat(path.c_str(), &info) != 0) return {path, {}, StatProblem(path, errno)};
    if (!S_ISREG(info.st_mode)) return {path, {}, ReasonForKind(info.st_mode)};
    // Without waiting, in case the name was swapped for a pipe since.
    FileToRead file = FileToRead::Open(path);
    if (!file.IsOpen() && !file.StatusFailed()) return {path, {}, StatProblem(path, file.Error())};
    if (!file.IsOpen()) return {path, {}, ReasonForError(file.Error())};
    if (!file.IsRegular()) return {path, {}, ReasonForKind(file.Status().st_mode)};
    return {path, std::move(file), {}};
}

OpenedFile::OpenedFile(std::string path, FileToRead file, std::string problem)
    : m_path(std::move(path)), m_file(std::move(file)), m_problem(std::move(problem)) {}

}  // namespace tunedock::import
