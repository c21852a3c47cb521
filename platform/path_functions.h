// Paths of published files, shared by the markup (the addresses it writes)
// and the file copying (the files it writes), so that the two agree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tunedock {

// Folders are joined to names with this.
inline constexpr char16_t kPathSeparator = u'/';

// True when the text, in any letter case, contains "http:" or "https:" anywhere.
bool IsWebAddress(std::u16string_view text);

// The part after the last "/" or "\" (a project made on Windows still names
// its files); the whole path when it has neither.
std::u16string_view ExtractFileName(std::u16string_view path);

// The type a path's file name shows: what follows the last dot of the part
// after the last "/", "\" or ":", without the dot. Spaces at the end of a
// name are not part of its type ("song.mp3 " is an MP3, as Windows reads it).
// None when that part has no dot. The publish rules, the media-type table and
// the host's server all read a name's type through this.
template <typename Char>
std::optional<std::basic_string_view<Char>> FileExtension(std::basic_string_view<Char> path) {
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == Char(' ')) --end;
    for (std::size_t i = end; i > 0; --i) {
        const Char c = path[i - 1];
        if (c == Char('.')) return path.substr(i, end - i);
        if (c == Char('/') || c == Char('\\') || c == Char(':')) break;
    }
    return std::nullopt;
}

// A name that can stand in a folder without naming the folder itself or one
// above it: not empty, ".", or "..".
bool IsPlainFileName(std::u16string_view name);

// Creates every folder along the path, then the path itself. Existing or
// impossible folders are passed over; answers whether the last creation worked.
bool CreateFolderPath(std::u16string_view path);

// A sub-folder that stays inside the folder it is joined to: not absolute and
// no ".." among its parts (either slash separates them). Written for any
// character type, so the host checks its command line by the same rule.
template <typename Char>
bool IsContainedSubFolder(std::basic_string_view<Char> subFolder) {
    if (!subFolder.empty() && (subFolder[0] == Char('/') || subFolder[0] == Char('\\'))) return false;
    std::size_t start = 0;
    while (start <= subFolder.size()) {
        std::size_t end = start;
        while (end < subFolder.size() && subFolder[end] != Char('/') && subFolder[end] != Char('\\')) ++end;
        if (end - start == 2 && subFolder[start] == Char('.') && subFolder[start + 1] == Char('.')) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace tunedock
