// Where published files go: the host's rules "EXT|SUB" send files of a type
// to a sub-folder of their own.
#pragma once

#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock {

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

// The sub-folder that the rules give the file's type, lower-case, or the
// empty text. The rules are lower-cased in place; the last match wins. A rule
// whose sub-folder would leave the folder counts as absent.
std::u16string PublishSubFolder(StringArray& rules, std::u16string_view fileName);

}  // namespace tunedock
