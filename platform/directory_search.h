// Directory searches as a Windows find-first/find-next walk gives them: a
// pattern of a folder and a wildcard, entries in ascending name order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tunedock {

struct DirectoryEntry {
    std::u16string name;  // the entry's name, without its folder
    bool isDirectory = false;
};

// pattern: folder, then "/" or "\", then "*" or "*.*" (every entry) or
// "*.ext" (names ending in ".ext", compared without regard to ASCII case).
// "." and ".." are never listed. A folder that is missing or cannot be read
// gives no entries. Order: ascending by the names' UTF-8 bytes.
std::vector<DirectoryEntry> SearchDirectory(std::u16string_view pattern);

// The folder part of a search pattern, up to and including its last separator.
std::u16string PatternFolder(std::u16string_view pattern);

}  // namespace tunedock
