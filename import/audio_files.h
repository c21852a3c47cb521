// Which files an import looks at: the given files, and the files of the given
// folders (their sub-folders too when asked), chosen by extension.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/skipped_file.h"

namespace tunedock::import {

// An audio type of the media-type table (mp3, m4a, flac, ogg, oga, opus,
// wav), in any case.
bool HasAudioExtension(std::string_view path);

// Whether a name from the file system is UTF-8, so that the module's text
// keeps it exactly; any other bytes would name no file once turned to text.
bool IsUtf8(std::string_view name);

struct FoundFiles {
    std::vector<std::string> audio;  // in the order the paths came, each folder's files by name
    // Given paths that name nothing, sub-folders that cannot be named.
    std::vector<SkippedFile> skipped;
    // One line when a folder could not be read: then nothing is imported.
    std::string failure;
};

// A folder's own files by natural name order, then, when recursive, each
// sub-folder the same way, sub-folders in natural order. Files that do not end
// like audio are left out without a word; what those that do are is for the
// opening to tell. The search stops at the first folder it cannot read.
FoundFiles FindAudioFiles(const std::vector<std::string>& paths, bool recursive);

}  // namespace tunedock::import
