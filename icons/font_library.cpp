/*
 * Joins a font's folder path and picks the first file of a listing, working only on the values
 * passed in.
 */
#include "icons/font_library.h"

namespace tunedock {

std::optional<std::u16string> IconFontFolder(std::u16string_view library, std::u16string_view fontName) {
    bool plainName =
        fontName.find_first_of(u"/\\") == std::u16string_view::npos && fontName != u"." && fontName != u"..";
    if (library.empty() || !plainName) return std::nullopt;
    // No separator is added after library, so it has to end with one.
    std::u16string folder(library);
    folder += fontName;
    folder += u'/';
    return folder;
}

std::optional<std::u16string> FirstFileName(const std::vector<DirectoryEntry>& entries) {
    for (const DirectoryEntry& entry : entries)
        if (!entry.isDirectory) return entry.name;
    return std::nullopt;
}

}  // namespace tunedock
