// GetIconFontMap: built-in tables, library map files, the letter map.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/icons/icon_test_support.h"

namespace tunedock {
namespace {

using ::testing::ElementsAre;

// Checks which source GetIconFontMap takes its entries from: a built-in table for an exact font
// name, otherwise a map file in the font's library folder, otherwise the letter map. Map collects
// the entries for one font, and IsLetterMap recognises the last resort, so most tests need only
// tell whether the fallback was reached. The player keeps the library folder between calls, so
// tests that change it set it again before relying on it.
class IconFontMap : public ::testing::Test {
protected:
    IconFontMap() { m_player.SetFontLibraryFolder(testing::FontLibrary().c_str(), u""); }
    StringArray Map(const char16_t* font) {
        StringArray entries;
        m_player.GetIconFontMap(font, entries);
        return entries;
    }
    // The size is compared first, so the element reads after it are not reached for a short or
    // empty array.
    static bool IsLetterMap(const StringArray& entries) {
        return entries.size() == 94 && entries[0] == u"a|a" && entries[1] == u"b|b" && entries.back() == u"?|?";
    }
    CArdvaneExtension m_player;
};

TEST_F(IconFontMap, BuiltInTables) {
    StringArray fontAwesome = Map(u"Font Awesome");
    ASSERT_EQ(fontAwesome.size(), 636u);
    EXPECT_EQ(fontAwesome.front(), u"500px|f26e");
    EXPECT_EQ(fontAwesome.back(), u"youtube-square|f166");
    EXPECT_NE(std::find(fontAwesome.begin(), fontAwesome.end(), u"play|f04b"), fontAwesome.end());

    StringArray material = Map(u"Material Icons");
    ASSERT_EQ(material.size(), 932u);
    EXPECT_EQ(material.front(), u"3d rotation|e84d");

    StringArray glyphicons = Map(u"GLYPHICONS Halflings");
    ASSERT_EQ(glyphicons.size(), 260u);
    // This table has no names, so the code in four lower-case hex digits serves as both halves:
    // 0x002A becomes "002a|002a".
    EXPECT_THAT(std::vector<std::u16string>(glyphicons.begin(), glyphicons.begin() + 3),
                ElementsAre(u"002a|002a", u"002b|002b", u"20ac|20ac"));
    EXPECT_EQ(std::count(glyphicons.begin(), glyphicons.end(), u"00a5|00a5"), 2);
    EXPECT_EQ(std::count(glyphicons.begin(), glyphicons.end(), u"20bd|20bd"), 2);
}

TEST_F(IconFontMap, OtherSpellingsGoToTheLibrary) {
    // GetIconFontMap compares built-in names exactly, so these spellings are looked for as library
    // folders and end at the letter map.
    for (const char16_t* font : {u"FontAwesome", u"font awesome", u"material icons"})
        EXPECT_TRUE(IsLetterMap(Map(font))) << ToUtf8(font);
}

TEST_F(IconFontMap, JsonMapOfALibraryFont) {
    // Entries sharing a code stay separate, as first and second do at e900.
    EXPECT_THAT(Map(u"Json Icons"), ElementsAre(u"Play|f04b", u"Pause & Stop|f04c", u"first|e900", u"second|e900",
                                                u"letter a|a", u"backward|f04a"));
}

TEST_F(IconFontMap, IjmapReadEndToEnd) {
    StringArray entries = Map(u"Material Mapped");
    ASSERT_EQ(entries.size(), 932u);
    // The capital R tells this entry from the built-in Material row "3d rotation", so the map file
    // was read.
    EXPECT_EQ(entries.front(), u"3d Rotation|e84d");
    EXPECT_NE(std::find(entries.begin(), entries.end(), u"Play Arrow|e037"), entries.end());
}

TEST_F(IconFontMap, LetterMapWhenNothingBetterIsKnown) {
    // No folder, no map, a .json that fails beside a good .ijmap, no library at all.
    for (const char16_t* font : {u"Missing", u"No Font", u"Both Maps", u""}) EXPECT_TRUE(IsLetterMap(Map(font)));
    StringArray letters = Map(u"Missing");
    // The entry for the bar itself is bar, separator, bar.
    EXPECT_NE(std::find(letters.begin(), letters.end(), u"|||"), letters.end());
    m_player.SetFontLibraryFolder(u"", u"");
    EXPECT_TRUE(IsLetterMap(Map(u"Json Icons")));
}

TEST_F(IconFontMap, FontNamesNeverLeaveTheLibrary) {
    // Each name would reach the folder of "Json Icons" and its map.
    const std::pair<std::u16string, const char16_t*> cases[] = {
        {testing::FontLibrary() + u"Material Icons/", u"../Json Icons"},
        {testing::FontLibrary() + u"Material Icons/", u"..\\Json Icons"},
        {testing::FontLibrary() + u"Json Icons/", u"."},
        {testing::FontLibrary() + u"Json Icons/", u"../Json Icons"},
    };
    for (const auto& [library, font] : cases) {
        m_player.SetFontLibraryFolder(library.c_str(), u"");
        EXPECT_TRUE(IsLetterMap(Map(font))) << ToUtf8(font);
    }
    m_player.SetFontLibraryFolder(testing::FontLibrary().c_str(), u"");
    // Shows that the rejections above come from the names, since the same folder opens when named
    // plainly.
    EXPECT_FALSE(IsLetterMap(Map(u"Json Icons"))) << "a plain name still works";
}

}  // namespace
}  // namespace tunedock
