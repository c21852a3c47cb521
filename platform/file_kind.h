// What a path names, as the file type in its status says, and that kind in
// the words every message uses.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace tunedock {

enum class FileKind {
    kRegular,
    kFolder,
    kPipe,
    kDevice,  // character or block
    kSocket,
    kSymbolicLink,  // only where links are not followed (lstat)
    kUnknown,
};

// The kind that a status's st_mode holds.
FileKind KindOfMode(mode_t mode);

// The kind with its article, for messages: "a folder", "a pipe", "a device",
// "a socket", "a symbolic link", "a regular file"; empty for an unknown kind.
std::string_view KindInWords(FileKind kind);

// The kind of the entry itself, a symbolic link not followed; none when the
// path names nothing (errno says why).
std::optional<FileKind> KindOfEntry(const std::string& path);

}  // namespace tunedock
