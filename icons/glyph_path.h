// A glyph outline placed in the 1024 x 1024 icon box and written as SVG path
// data with integer coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "icons/glyph_outline.h"

namespace tunedock {

constexpr int kIconBox = 1024;

// Nearest integer, halves away from zero; values beyond the int range clamp.
std::int32_t RoundToInt(double x);

// codeUnit's outline from fontFile moved so that its smallest x and y become
// 0, but never by more than the layout box (1000) on either axis; nothing
// when there is no glyph (U+0000), no font file or no outline.
std::optional<GlyphOutline> CreateGlyphPath(char16_t codeUnit, std::u16string_view fontFile);

// Centres an outline narrower than the icon box: every point moves by half
// the room left on each axis. An outline as wide as the box or wider stays.
void CentreInIconBox(GlyphOutline& outline);

// "M", "L", "C" commands with "Z " closing contours, points separated by one
// space; the close flag on a curve's end point is not read, so a contour
// ending with a curve is closed by the "Z " before the next "M".
std::u16string WriteSvgPath(const GlyphOutline& outline);

}  // namespace tunedock
