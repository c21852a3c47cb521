// What the icon code needs of a font file: its family name and the outline
// of one of its glyphs. FreeType answers by default; tests put their own in.
#pragma once

#include <string>
#include <string_view>

#include "icons/glyph_outline.h"

namespace tunedock {

// Em size of the font an outline is taken at, and the square it is laid out in.
constexpr int kGlyphEmPixels = 1024;
constexpr int kGlyphLayoutBox = 1000;

class FontSource {
public:
    virtual ~FontSource() = default;
    // The family name recorded in the file's first font; empty when the file
    // cannot be read or holds no font.
    virtual std::u16string FamilyName(std::u16string_view fontFile) = 0;
    // The outline of codeUnit in the file's first font at an em of
    // kGlyphEmPixels pixels, unhinted, laid out centred in a kGlyphLayoutBox
    // square, y growing downward, points rounded to integers, quadratic
    // segments as their exact cubics. Empty when the file holds no font, the
    // font has no glyph for the character, or the glyph has no outline.
    virtual GlyphOutline LayOutGlyph(std::u16string_view fontFile, char16_t codeUnit) = 0;
};

FontSource& CurrentFontSource();
// Null puts FreeType back.
void ReplaceFontSource(FontSource* source);

}  // namespace tunedock
