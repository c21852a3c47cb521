/*
 * Checks the fonts that MakePreviewFonts derives from the player's settings and a resolution. Each
 * test fills a CArdvaneExtension, asks for the font set and reads the resulting LOGFONTW records,
 * either by role through FontOf or by index. No device context is needed, because only the
 * descriptions are compared and no font is created.
 */
#include "preview/preview_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tunedock::FontOf;
using tunedock::MakePreviewFonts;
using tunedock::PreviewFont;

// Builds a string up to the terminator of the fixed array, so faces compare by their text. It
// returns a copy, which lets callers pass a font from a temporary set.
std::u16string FaceOf(const LOGFONTW& font) { return font.lfFaceName; }

// Rounding happens in steps, so the order matters. The small font for size 10 at 120 dpi goes from
// 7.8 to 8 points, then 13.3 to 13 pixels, then 10.4 to 10 at 96.
TEST(PreviewFonts, HeightsFollowTheSizeRuleAtEveryResolution) {
    struct Case {
        int fontSize, dotsPerInch, title, line, small;
    };
    const Case cases[] = {
        {10, 96, 13, 13, 11},   // 10.5 points rounds down to 10 for the title
        {10, 144, 13, 13, 11},  // 20 px at 144, back to 13.3 at 96
        {10, 120, 14, 14, 10},  // 16.7 rounds to 17 first, then 13.6 to 14
        {10, 72, 13, 13, 11},   // 10 px at 72, then 13.3
        {15, 96, 21, 20, 16},   // 15.75 gives 16 points, 11.7 gives 12
        {20, 96, 28, 27, 21},   // 21, 20 and 15.6 points
        {3, 96, 8, 8, 8},       // at least 6 points each
        {-40, 96, 8, 8, 8},     // even below zero
        {10, 0, 13, 13, 11},    // no resolution reported: taken as 96
    };
    for (const Case& c : cases) {
        CArdvaneExtension settings;
        settings.m_nFontSize = c.fontSize;
        auto fonts = MakePreviewFonts(settings, c.dotsPerInch);
        SCOPED_TRACE(testing::Message() << "size " << c.fontSize << " at " << c.dotsPerInch << " dpi");
        // LOGFONTW heights are negative when they give the character height without internal
        // leading, so the table's positive numbers are negated here.
        EXPECT_EQ(FontOf(fonts, PreviewFont::Title).lfHeight, -c.title);
        EXPECT_EQ(FontOf(fonts, PreviewFont::Line).lfHeight, -c.line);
        EXPECT_EQ(FontOf(fonts, PreviewFont::Small).lfHeight, -c.small);
    }
}

TEST(PreviewFonts, DescribeThePlayersFaceBoldTitleAndSmallText) {
    CArdvaneExtension settings;
    settings.m_strFontName = u"Liberation Serif";
    auto fonts = MakePreviewFonts(settings, 96);
    // Indexed like the font set: title, line, small. It needs an entry for each of the
    // kPreviewFontCount fonts.
    const int weights[] = {FW_BOLD, FW_NORMAL, FW_BOLD};
    for (int i = 0; i < tunedock::kPreviewFontCount; ++i) {
        const LOGFONTW& font = fonts[static_cast<std::size_t>(i)];
        EXPECT_EQ(FaceOf(font), u"Liberation Serif");
        EXPECT_EQ(font.lfWeight, weights[i]);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
        // The OR is zero only if every one of these fields is zero, so a single check covers them
        // all.
        EXPECT_EQ(font.lfWidth | font.lfEscapement | font.lfOrientation | font.lfItalic | font.lfUnderline |
                      font.lfStrikeOut | font.lfOutPrecision | font.lfClipPrecision | font.lfPitchAndFamily,
                  0);
    }
}

TEST(PreviewFonts, EmptyFaceIsArialAndLongFacesAreCutToThirtyOne) {
    CArdvaneExtension settings;
    settings.m_strFontName.clear();
    EXPECT_EQ(FaceOf(MakePreviewFonts(settings, 96)[0]), u"Arial");
    // Forty characters exceed lfFaceName, which holds 32 units including the terminator, leaving
    // 31 for the name.
    settings.m_strFontName = std::u16string(40, u'x');
    EXPECT_EQ(FaceOf(MakePreviewFonts(settings, 96)[0]), std::u16string(31, u'x'));
}

}  // namespace
