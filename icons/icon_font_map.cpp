// IconFontMap: the icon map entries of an icon font, from the built-in
// tables, from the map file in its library folder, or the letter map.
#include <tunedock/extension.h>

#include "core/c_numbers.h"
#include "icons/font_library.h"
#include "icons/icon_catalogue.h"
#include "icons/markup_document.h"
#include "icons/player_icons.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// name "|" code as "%s|%04x"
void AppendTableEntries(std::span<const IconRow> table, StringArray& entries) {
    for (const IconRow& row : table) entries.push_back(row.name + (u"|" + FormatHex4(row.codePoint)));
}

// "%04x|%04x": the code is the name too.
void AppendCodeEntries(std::span<const char16_t> codePoints, StringArray& entries) {
    for (char16_t codePoint : codePoints) {
        const std::u16string code = FormatHex4(codePoint);
        entries.emplace_back(code).append(u"|").append(code);
    }
}

// "%c|%c": every character is its own icon; the bar's entry reads "|||".
void AppendLetterMap(StringArray& entries) {
    for (char16_t letter : g_LetterGlyphs) entries.push_back(std::u16string{letter, u'|', letter});
}

// A .json map, or only when the folder has no .json entry at all an .ijmap
// map; the first file of the search is the only one read.
std::optional<std::u16string> MapFile(const std::u16string& folder) {
    std::vector<DirectoryEntry> matches = SearchDirectory(folder + u"*.json");
    if (matches.empty()) matches = SearchDirectory(folder + u"*.ijmap");
    std::optional<std::u16string> name = FirstFileName(matches);
    if (!name) return std::nullopt;
    return folder + *name;
}

// Every member P of every glyph object C under "icons" gives P's value "|" C's name.
void AppendMapEntries(const std::u16string& mapFile, StringArray& entries) {
    CMarkupDocument document;
    if (document.LoadJsonFile(mapFile) != kJsonOk) return;
    CMarkupNode* root = &document.Root();
    for (CMarkupNode* top = document.GetFirstChild(root); top; top = document.GetNextChild(root)) {
        if (!EqualsNoCase(top->Name(), u"icons")) continue;
        for (CMarkupNode* glyph = document.GetFirstChild(top); glyph; glyph = document.GetNextChild(top))
            for (CMarkupNode* member = document.GetFirstChild(glyph); member; member = document.GetNextChild(glyph))
                entries.push_back(member->GetValue() + u"|" + std::u16string(glyph->Name()));
    }
}

void AppendLibraryEntries(std::u16string_view library, std::u16string_view fontName, StringArray& entries) {
    std::optional<std::u16string> folder = IconFontFolder(library, fontName);
    if (!folder) return;
    if (std::optional<std::u16string> mapFile = MapFile(*folder)) AppendMapEntries(*mapFile, entries);
}

}  // namespace
}  // namespace tunedock

void tunedock::icons::IconFontMap(std::u16string_view library, const char16_t* fontName, StringArray& entries) {
    using namespace tunedock;
    std::u16string_view font = ArgText(fontName);
    if (font == u"Font Awesome")
        AppendTableEntries(g_FontAwesomeIcons, entries);
    else if (font == u"Material Icons")
        AppendTableEntries(g_MaterialIcons, entries);
    else if (EqualsNoCase(font, u"glyphicons halflings"))
        AppendCodeEntries(g_GlyphiconsHalflings, entries);
    else
        AppendLibraryEntries(library, font, entries);
    if (entries.empty()) AppendLetterMap(entries);
}
