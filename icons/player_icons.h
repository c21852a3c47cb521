// A player's icons: icon maps, font files and families, glyphs and SVG paths
// in the player's icon font. What needs only the font library folder takes
// the folder, so the property sheet's lists ask without a player.
#pragma once

#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock::icons {

// The "CODE|NAME" entries of an icon font: built-in tables, else the map in
// the font's folder of the library, else a map of letters.
void IconFontMap(std::u16string_view library, const char16_t* fontName, StringArray& entries);

// The first .ttf file of the font's library folder, or the empty text.
std::u16string IconFontFileName(std::u16string_view library, const char16_t* fontName);
std::u16string FontAwesomeFileName(const CArdvaneExtension& player);

// The family name a font's glyphs are drawn with.
std::u16string FamilyName(std::u16string_view library, const char16_t* fontName);

// The icon's glyph as one character by the font's icon map, or the empty text.
std::u16string FindIconGlyph(std::u16string_view library, const char16_t* fontName, const char16_t* iconName);
// The same, remembered in the player once found.
std::u16string IconFontGlyph(CArdvaneExtension& player, const char16_t* fontName, const char16_t* iconName);

// SVG path data in the 1024 x 1024 icon box for an icon of the player's icon font.
std::u16string IconSvg(const CArdvaneExtension& player, const char16_t* iconName);

}  // namespace tunedock::icons
