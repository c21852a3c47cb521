/*
 * One table ties the type bits of a mode to a kind and its words, and both lookups scan it from
 * the top.
 */
#include "platform/file_kind.h"

#include <sys/stat.h>

#include <cerrno>

namespace tunedock {
namespace {

struct KindRow {
    mode_t type;  // an S_IFMT value
    FileKind kind;
    std::string_view words;
};

// Both device rows need the same words, as the lookup by kind stops at the first.
constexpr KindRow kKinds[] = {
    {S_IFREG, FileKind::kRegular, "a regular file"},
    {S_IFDIR, FileKind::kFolder, "a folder"},
    {S_IFIFO, FileKind::kPipe, "a pipe"},
    {S_IFCHR, FileKind::kDevice, "a device"},
    {S_IFBLK, FileKind::kDevice, "a device"},
    {S_IFSOCK, FileKind::kSocket, "a socket"},
    {S_IFLNK, FileKind::kSymbolicLink, "a symbolic link"},
};

}  // namespace

FileKind KindOfMode(mode_t mode) {
    // The mask drops the permission bits: 0100644 becomes 0100000, which is S_IFREG.
    for (const KindRow& row : kKinds)
        if ((mode & S_IFMT) == row.type) return row.kind;
    return FileKind::kUnknown;
}

std::string_view KindInWords(FileKind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return row.words;
    return {};
}

std::optional<FileKind> KindOfEntry(const std::string& path) {
    // lstat would stop at the NUL and look at a shorter path.
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return std::nullopt;
    }
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return KindOfMode(info.st_mode);
}

}  // namespace tunedock
