// GetIconSVG: which glyph of which file, real outlines centred in the box,
// and the built-in paths when no outline can be had.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include "tests/icons/icon_test_support.h"

namespace tunedock {
namespace {

// Checks GetIconSVG from icon name to path data. An icon is first resolved to a font file and a
// code unit, then its outline is centred in the 1024 box and written out; when no outline can be
// had, a word in the icon name picks one of these four built-in paths, or the result is empty.
// Some tests use the real font files, while GlyphChoice puts in a fake source to see exactly what
// was requested.
constexpr std::u16string_view kPlayPath = u"M192 128l640 384-640 384V128z";
constexpr std::u16string_view kPausePath = u"M256 192h170.667v640H256V192zm341.333 0H768v640H597.333V192z";
constexpr std::u16string_view kPreviousPath = u"M128 192h170.667v640H128V192zm213.333 320L896 832V192L341.333 512z";
constexpr std::u16string_view kNextPath = u"M128 192v640l554.667-320L128 192zm597.333 0H896v640H725.333V192z";

class IconSvg : public ::testing::Test {
protected:
    IconSvg() { m_player.SetFontLibraryFolder(testing::FontLibrary().c_str(), testing::FontAwesomeFolder().c_str()); }
    // GetIconSVG takes only the icon and reads the font from the player, so the font must be set
    // before the call and stays set afterwards.
    std::u16string Svg(const char16_t* font, const char16_t* icon) {
        m_player.m_strIconFont = font;
        return m_player.GetIconSVG(icon);
    }
    CArdvaneExtension m_player;
};

TEST_F(IconSvg, RealGlyphsAreCentredInTheBox) {
    const std::pair<const char16_t*, const char16_t*> icons[] = {
        {u"Font Awesome", u"play"},         {u"Font Awesome", u"pause"},       {u"Font Awesome", u"backward"},
        {u"Font Awesome", u"forward"},      {u"FontAwesome", u"step-forward"}, {u"Material Icons", u"play arrow"},
        {u"Material Mapped", u"Skip Next"},
    };
    for (const auto& [font, icon] : icons) {
        std::u16string path = Svg(font, icon);
        std::optional<testing::PathBox> box = testing::ReadPathBox(path);
        ASSERT_TRUE(box) << ToUtf8(icon) << ": " << ToUtf8(path);
        // Smallest plus largest coordinate is twice the centre, and the centre of the box is 512.
        // The tolerance of 1 allows for rounding: a glyph 1023 wide runs from 1 to 1024, which
        // sums to 1025.
        EXPECT_NEAR(box->minX + box->maxX, 1024, 1) << ToUtf8(icon);
        EXPECT_NEAR(box->minY + box->maxY, 1024, 1) << ToUtf8(icon);
        EXPECT_GT(box->maxX - box->minX, 400) << ToUtf8(icon) << ": a glyph, not a speck";
        EXPECT_GE(box->contours, 1);
        EXPECT_EQ(path.find(u'M'), 0u);
    }
    // Guards against every icon giving the same well-centred shape, which the loop above would
    // accept.
    EXPECT_NE(Svg(u"Font Awesome", u"play"), Svg(u"Font Awesome", u"pause"));
}

TEST_F(IconSvg, GlyphChoice) {
    struct Case {
        const char16_t* font;
        const char16_t* icon;
        std::u16string fontFile;  // empty: no outline is asked for
        char16_t codeUnit;
    };
    const std::u16string fontAwesome = testing::FontAwesomeFolder() + u"fontawesome-webfont.ttf";
    const std::u16string json = testing::FontLibrary() + u"Json Icons/font.ttf";
    // Each font treats an unlisted name differently. Font Awesome asks for no glyph, Material
    // Icons asks for home at 0xE88A, and a library font asks for 0xF100. Both spellings of Font
    // Awesome lead to the same file here.
    const Case cases[] = {
        {u"Font Awesome", u"play", fontAwesome, 0xF04B},
        {u"FontAwesome", u"step-backward", fontAwesome, 0xF048},
        {u"Font Awesome", u"Play", u"", 0},  // not in the table: no glyph
        {u"Material Icons", u"pause", testing::FontLibrary() + u"Material Icons/MaterialIcons-Regular.ttf", 0xE034},
        {u"Material Icons", u"nothing", testing::FontLibrary() + u"Material Icons/MaterialIcons-Regular.ttf", 0xE88A},
        {u"Json Icons", u"Play", json, 0xF04B},
        {u"Json Icons", u"play", json, 0xF100},  // names compare with case here
        {u"Json Icons", u"unlisted", json, 0xF100},
        {u"Json Icons", u"letter a", json, u'a'},
        {u"Json Icons", u"second", json, 0xE900},
        {u"Missing", u"play", u"", 0},  // no font file
    };
    for (const Case& c : cases) {
        // A new fake for each case starts with no requests, so the count below belongs to this
        // call alone.
        testing::FakeFontSource source;
        source.outline = testing::Square(0, 0, 10);
        std::u16string path = Svg(c.font, c.icon);
        // Only the lack of a request is checked here; the paths returned in such cases are covered
        // by the next test.
        if (c.fontFile.empty()) {
            EXPECT_TRUE(source.requests.empty()) << ToUtf8(c.icon);
            continue;
        }
        // Must stop the test on failure, because the next lines read the first request.
        ASSERT_EQ(source.requests.size(), 1u) << ToUtf8(c.icon);
        EXPECT_EQ(source.requests[0].fontFile, c.fontFile) << ToUtf8(c.icon);
        EXPECT_EQ(source.requests[0].codeUnit, c.codeUnit) << ToUtf8(c.icon);
        // The square is 10 wide, so centring moves it by (1024 - 10) / 2 = 507, and its far corner
        // lands on 517.
        EXPECT_EQ(path, u"M507 507 L517 507 L517 517 L507 517Z ");
    }
}

TEST_F(IconSvg, BuiltInPathsWhenThereIsNoOutline) {
    struct Case {
        const char16_t* font;
        const char16_t* icon;
        std::u16string_view path;
    };
    // The words are searched for anywhere in the lower-cased name, so "PAUSE it" and "prevent"
    // both match. A name holding none of them gives an empty path.
    const Case cases[] = {
        {u"Font Awesome", u"my-play", kPlayPath},  // not in the table
        {u"Font Awesome", u"Display", kPlayPath},  // lower-cased, it holds "play"
        {u"Font Awesome", u"", u""},               // the "(none)" choice
        {u"Font Awesome", u"nothing", u""},
        {u"Missing", u"backward", kPreviousPath},
        {u"Missing", u"step-forward", kNextPath},
        {u"Missing", u"PAUSE it", kPausePath},
        {u"Missing", u"prevent", kPreviousPath},
        {u"Missing", u"next to play", kPlayPath},  // "play" is tested first
        {u"No Font", u"pause", kPausePath},
        {u"Broken Font", u"play", kPlayPath},
        {u"Truncated Font", u"play", kPlayPath},
        {u"Truncated Font", u"other", u""},
        {u"Material Mapped", u"next", kNextPath},  // U+F100 is not in this font
    };
    for (const Case& c : cases) EXPECT_EQ(Svg(c.font, c.icon), c.path) << ToUtf8(c.font) << ": " << ToUtf8(c.icon);
    // The icon is in the table this time, so it is the absent font file that leads to the built-in
    // path.
    m_player.SetFontLibraryFolder(testing::FontLibrary().c_str(), u"/nowhere/");
    EXPECT_EQ(Svg(u"Font Awesome", u"forward"), kNextPath) << "no Font Awesome file";
}

TEST_F(IconSvg, UnlistedIconOfALibraryFontDrawsUF100) {
    std::u16string unlisted = Svg(u"Json Icons", u"unlisted");
    // Two empty paths would also be equal, so the first is checked to be a readable outline before
    // the comparison.
    ASSERT_TRUE(testing::ReadPathBox(unlisted)) << ToUtf8(unlisted);
    // Json Icons holds a Font Awesome font, as its recorded family name shows, so the same code
    // unit gives the same outline through either font name.
    m_player.m_strIconFont = u"Font Awesome";
    EXPECT_EQ(unlisted, m_player.GetIconSVG(u"angle-double-left")) << "the same glyph of the same font file";
}

}  // namespace
}  // namespace tunedock
