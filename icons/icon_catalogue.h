// Which icons an icon font offers, under which names, at which characters.
// Three fonts are known by built-in tables; every other one is described by
// the map file in its font-library folder, or gets the letter map.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tunedock {

struct IconRow {
    const char16_t* name;
    char16_t codePoint;
};

// 636 rows in their stored order (alphabetical but for a few neighbours).
extern const std::span<const IconRow> g_FontAwesomeIcons;
// 932 rows, ascending by name; names use spaces where the font's use underscores.
extern const std::span<const IconRow> g_MaterialIcons;
// 260 code points, two of them standing twice.
extern const std::span<const char16_t> g_GlyphiconsHalflings;
// The 94 printable ASCII characters other than the space, in letter-map order.
extern const std::span<const char16_t> g_LetterGlyphs;

// Exactly "Font Awesome" or "FontAwesome".
bool IsFontAwesome(std::u16string_view fontName);
// Exactly "Material Icons".
bool IsMaterialIcons(std::u16string_view fontName);

// The row's code point as one character, or the empty text for a name not in the table.
std::u16string LookupFontAwesomeGlyph(std::u16string_view iconName);
// The same, but U+E88A (home) for a name not in the table.
std::u16string LookupMaterialIconGlyph(std::u16string_view iconName);

// An icon map entry is name "|" code: the text before the first "|"...
std::u16string_view IconEntryName(std::u16string_view entry);
// ...and the text after it up to the next "|".
std::u16string_view IconEntryCode(std::u16string_view entry);
// A one-character code is the glyph itself; any other is hexadecimal as
// wcstol reads it, cut to 16 bits.
char16_t GlyphFromIconCode(std::u16string_view code);

}  // namespace tunedock
