// The font library folder: one sub-folder per icon font, named like it,
// holding the font file and perhaps an icon map file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_search.h"

namespace tunedock {

// library + fontName + "/", or nothing when there is no library folder or the
// name is not a plain folder name (it holds "/" or "\", or is "." or ".."):
// a name from a project file never leads outside the library.
std::optional<std::u16string> IconFontFolder(std::u16string_view library, std::u16string_view fontName);

// The name of the first entry that is not a directory, or nothing.
std::optional<std::u16string> FirstFileName(const std::vector<DirectoryEntry>& entries);

}  // namespace tunedock
