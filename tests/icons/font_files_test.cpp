// Font file resolution and family names.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include "icons/icon_font_families.h"
#include "tests/icons/icon_test_support.h"

namespace tunedock {
namespace {

class FontFiles : public ::testing::Test {
protected:
    FontFiles() { m_player.SetFontLibraryFolder(testing::FontLibrary().c_str(), testing::FontAwesomeFolder().c_str()); }
    CArdvaneExtension m_player;
};

TEST_F(FontFiles, FirstTtfFileOfTheFontsFolder) {
    const std::pair<const char16_t*, std::u16string> cases[] = {
        {u"Json Icons", testing::FontLibrary() + u"Json Icons/font.ttf"},
        {u"Sub Directory", testing::FontLibrary() + u"Sub Directory/b.ttf"},  // the folder a.ttf is passed over
        {u"No Font", u""},                                                    // .otf, .woff and a folder x.ttf
        {u"Missing", u""},
        {u"../Material Icons", u""},
        {u"Json Icons/..", u""},
    };
    for (const auto& [font, file] : cases) EXPECT_EQ(m_player.GetIconFontFileName(font), file) << ToUtf8(font);
    m_player.SetFontLibraryFolder(u"", u"");
    EXPECT_EQ(m_player.GetIconFontFileName(u"Json Icons"), u"") << "no library folder";
}

TEST_F(FontFiles, FontAwesomeFileNeedsNoFile) {
    EXPECT_EQ(m_player.GetFontAwesomeFileName(), testing::FontAwesomeFolder() + u"fontawesome-webfont.ttf");
    m_player.SetFontLibraryFolder(u"", u"/nowhere/");
    EXPECT_EQ(m_player.GetFontAwesomeFileName(), u"/nowhere/fontawesome-webfont.ttf");
}

TEST_F(FontFiles, FamilyNames) {
    ASSERT_EQ(g_IconFontFamilies.size(), 21u);
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Font Awesome", u"FontAwesome"},  // a row: no file is read
        {u"Open Iconic", u"Icons iconic"},       {u"Font Awesome 5 Solid", u"Font Awesome 5 Free Solid"},
        {u"Json Icons", u"FontAwesome"},                                    // the family recorded in its font file
        {u"Material Mapped", u"Material Icons"}, {u"No Font", u"No Font"},  // no .ttf file: the name itself
        {u"Broken Font", u"Broken Font"},                                   // a file that holds no font
        {u"font awesome", u"font awesome"},  // rows compare with case; no such library folder
    };
    for (const auto& [font, family] : cases) EXPECT_EQ(m_player.GetFamilyName(font), family) << ToUtf8(font);
}

TEST_F(FontFiles, EmptyFamilyGivesTheNameItself) {
    testing::FakeFontSource source;
    source.family = u"Recorded";
    EXPECT_EQ(m_player.GetFamilyName(u"Json Icons"), u"Recorded");
    source.family.clear();
    EXPECT_EQ(m_player.GetFamilyName(u"Json Icons"), u"Json Icons");
}

}  // namespace
}  // namespace tunedock
