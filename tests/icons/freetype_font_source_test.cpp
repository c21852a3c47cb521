// The FreeType font source on real, broken and missing font files.
#include "icons/font_source.h"

#include <gtest/gtest.h>

#include "tests/icons/icon_test_support.h"

namespace tunedock {
namespace {

// Runs the current font source against real font files, a damaged one, a cut-off one, a missing
// one and a folder. One test reads the family names, one walks a laid-out glyph point by point to
// check its contour structure, and one checks the cases that must give an empty outline.
std::u16string FontAwesomeFile() { return testing::FontAwesomeFolder() + u"fontawesome-webfont.ttf"; }
std::u16string LibraryFile(const char16_t* relative) { return testing::FontLibrary() + relative; }

TEST(FreeTypeFontSource, FamilyNamesRecordedInTheFiles) {
    FontSource& source = CurrentFontSource();
    EXPECT_EQ(source.FamilyName(FontAwesomeFile()), u"FontAwesome");
    EXPECT_EQ(source.FamilyName(LibraryFile(u"Material Icons/MaterialIcons-Regular.ttf")), u"Material Icons");
    // An unreadable file and a missing one both give an empty name, which GetFamilyName replaces
    // with the font name it was asked for.
    EXPECT_EQ(source.FamilyName(LibraryFile(u"Broken Font/not-a-font.ttf")), u"");
    EXPECT_EQ(source.FamilyName(LibraryFile(u"missing.ttf")), u"");
}

TEST(FreeTypeFontSource, OutlineIsMadeOfClosedContours) {
    GlyphOutline play = CurrentFontSource().LayOutGlyph(FontAwesomeFile(), 0xF04B);
    ASSERT_FALSE(play.Empty());
    // Points and types are parallel arrays, so the loop below may index types by a point's
    // position.
    ASSERT_EQ(play.points.size(), play.types.size());
    EXPECT_EQ(play.types.front(), kPathStart);
    EXPECT_TRUE(play.types.back() & kPathCloseFlag);
    for (std::size_t i = 0; i < play.types.size(); ++i) {
        std::uint8_t type = play.types[i] & ~kPathCloseFlag;
        ASSERT_TRUE(type == kPathStart || type == kPathLine || type == kPathBezier) << i;
        // A curve takes three entries, two control points and an end point. The ASSERT keeps the
        // reads at i + 1 and i + 2 in range, and the skip leaves i on the end point.
        if (type == kPathBezier) {
            ASSERT_LT(i + 2, play.types.size());
            EXPECT_EQ(play.types[i + 1] & ~kPathCloseFlag, kPathBezier);
            EXPECT_EQ(play.types[i + 2] & ~kPathCloseFlag, kPathBezier);
            i += 2;
        }
        // After a curve, i is its last point, so this check covers contours that end in a curve as
        // well as in a line.
        if (i + 1 < play.types.size() && play.types[i + 1] == kPathStart) {
            EXPECT_TRUE(play.types[i] & kPathCloseFlag) << "the point before a new contour closes the last one";
        }
    }
    for (const OutlinePoint& p : play.points) {
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, kGlyphLayoutBox);
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, kGlyphLayoutBox);
    }
}

TEST(FreeTypeFontSource, NoOutlineWithoutAGlyphOrAFont) {
    // 0xE037 is play arrow in the Material table and lies outside the Font Awesome range.
    const std::pair<std::u16string, char16_t> cases[] = {
        {FontAwesomeFile(), u' '},  // a glyph without contours
        {FontAwesomeFile(), u'a'},  // not in the font
        {FontAwesomeFile(), 0xE037},
        {LibraryFile(u"Broken Font/not-a-font.ttf"), 0xF04B},
        {LibraryFile(u"Truncated Font/truncated-font.ttf"), 0xF04B},
        {LibraryFile(u"missing.ttf"), 0xF04B},
        {testing::FontLibrary(), 0xF04B},  // a folder
    };
    for (const auto& [file, codeUnit] : cases)
        EXPECT_TRUE(CurrentFontSource().LayOutGlyph(file, codeUnit).Empty()) << ToUtf8(file) << " " << int(codeUnit);
}

}  // namespace
}  // namespace tunedock
