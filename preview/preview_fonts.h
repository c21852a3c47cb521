// The three fonts of the preview, described for the device context to make.
#pragma once

#include <array>
#include <cstdint>

#include <tunedock/extension.h>

namespace tunedock {

enum class PreviewFont { Title = 0, Line = 1, Small = 2 };
constexpr int kPreviewFontCount = 3;

using PreviewFonts = std::array<LOGFONTW, kPreviewFontCount>;

// The pixel height of a character of points at the device's vertical dots
// per inch: the size at the device's resolution brought back to 96, so that
// the text has the same pixel size everywhere. Answers the positive height;
// the font description carries it negated.
std::int32_t PreviewCharacterHeight(std::int32_t points, std::int32_t dotsPerInch);

// Title (bold, 1.05 × the font size), line (the font size) and small (bold,
// 0.78 × the font size) fonts, each at least 6 points, in the player's face.
PreviewFonts MakePreviewFonts(const CArdvaneExtension& settings, std::int32_t dotsPerInch);

inline const LOGFONTW& FontOf(const PreviewFonts& fonts, PreviewFont font) {
    return fonts[static_cast<std::size_t>(font)];
}

}  // namespace tunedock
