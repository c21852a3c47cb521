/*
 * Describes the preview's fonts from the player's font size and face. Each table row scales the
 * size by a percentage, PointsFor keeps the result in range, and PreviewCharacterHeight turns
 * points into pixels. The descriptions only become fonts when the caller creates them.
 */
#include "preview/preview_fonts.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "preview/rounding.h"

namespace tunedock {
namespace {

constexpr std::int32_t kReferenceDotsPerInch = 96;
constexpr std::int32_t kPointsPerInch = 72;
constexpr std::int32_t kSmallestPoints = 6;
constexpr std::u16string_view kDefaultFace = u"Arial";
// The face name field holds 32 characters, one of them the terminator; longer names are cut.
constexpr std::size_t kLongestFace = 31;

struct FontRow {
    PreviewFont font;
    std::int64_t sizePercent;  // of the player's font size
    std::int32_t weight;
};

constexpr FontRow kFontRows[] = {
    {PreviewFont::Title, 105, FW_BOLD},
    {PreviewFont::Line, 100, FW_NORMAL},
    {PreviewFont::Small, 78, FW_BOLD},
};

std::int32_t PointsFor(std::int32_t fontSize, std::int64_t percent) {
    // Multiplied in 64 bits, as a large font size times the percentage would overflow 32. A size
    // of 5 at 100 percent stays 5 and is then raised to 6.
    std::int64_t points = RoundHalfDown(static_cast<std::int64_t>(fontSize) * percent, 100);
    points = std::clamp<std::int64_t>(points, kSmallestPoints, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(points);
}

void CopyFace(std::u16string_view face, LOGFONTW& font) {
    if (face.empty()) face = kDefaultFace;
    face = face.substr(0, kLongestFace);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    font.lfFaceName[face.size()] = u'\0';
}

}  // namespace

std::int32_t PreviewCharacterHeight(std::int32_t points, std::int32_t dotsPerInch) {
    // A device that reports no resolution is taken to be at the reference one.
    if (dotsPerInch <= 0) dotsPerInch = kReferenceDotsPerInch;
    std::int32_t height = MulDiv(points, dotsPerInch, kPointsPerInch);
    // 12 points at 144 dots per inch make 24 pixels, brought back to 16, the same as at 96
    // directly. Both steps round to whole pixels.
    if (dotsPerInch != kReferenceDotsPerInch) height = MulDiv(height, kReferenceDotsPerInch, dotsPerInch);
    return height;
}

PreviewFonts MakePreviewFonts(const CArdvaneExtension& settings, std::int32_t dotsPerInch) {
    // Zeroed, so the fields not set below, such as width and italics, keep their defaults.
    PreviewFonts fonts{};
    for (const FontRow& row : kFontRows) {
        // Placed by the row's enum value, so the order of the table does not matter.
        LOGFONTW& font = fonts[static_cast<std::size_t>(row.font)];
        // Negative: a character height, not a cell height.
        font.lfHeight = -PreviewCharacterHeight(PointsFor(settings.m_nFontSize, row.sizePercent), dotsPerInch);
        font.lfWeight = row.weight;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        CopyFace(settings.m_strFontName, font);
    }
    return fonts;
}

}  // namespace tunedock
