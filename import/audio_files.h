// Which files an import looks at: the given files, and the files of the given
// folders (their sub-folders too when asked), chosen by extension.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tunedock::import {

// An audio type of the media-type table (mp3, m4a, flac, ogg, oga, opus,
// wav), in any case.
bool HasAudioExtension(std::string_view path);

struct FoundFiles {
    std::vector<std::string> audio;    // in the order the paths came, each folder's files by name
    std::vector<std::string> missing;  // paths that name nothing
};

// A folder's own files by natural name order, then, when recursive, each
// sub-folder the same way, sub-folders in natural order. Files that do not end
// like audio are left out without a word.
FoundFiles FindAudioFiles(const std::vector<std::string>& paths, bool recursive);

}  // namespace tunedock::import
