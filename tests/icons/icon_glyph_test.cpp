// GetIconFontGlyph and its cache.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/icons/icon_test_support.h"
#include "tests/support/run_process.h"

namespace tunedock {
namespace {

// Follows GetIconFontGlyph from an icon name through the font's map to a one-character string, and
// checks what it leaves in the player's glyph cache. Hits are stored under font, bar and icon name
// as typed, and the cache is consulted before the map, so a later change to a map file reaches
// only names not yet found.
TEST(IconGlyph, NameToGlyphThroughTheMap) {
    CArdvaneExtension player;
    player.SetFontLibraryFolder(testing::FontLibrary().c_str(), u"");
    struct Case {
        const char16_t* font;
        const char16_t* icon;
        std::u16string glyph;
    };
    const Case cases[] = {
        {u"Font Awesome", u"play", u"\uF04B"},
        {u"Font Awesome", u"PLAY", u"\uF04B"},  // names compare without case here
        {u"Material Icons", u"Play Arrow", u"\uE037"},
        {u"Json Icons", u"pause & stop", u"\uF04C"},
        {u"Json Icons", u"letter A", u"a"},  // a one-character code is the glyph itself
        {u"Json Icons", u"missing", u""},
        {u"Missing", u"a", u"a"},  // the letter map
        {u"Missing", u"|", u""},   // the bar's entry has an empty name
        {u"Missing", u"", u""},    // ...and an empty code, which is no glyph
    };
    for (const Case& c : cases)
        EXPECT_EQ(player.GetIconFontGlyph(c.font, c.icon), c.glyph) << ToUtf8(c.font) << ": " << ToUtf8(c.icon);
    // The key keeps the caller's case although the match ignores it, so "play" and "PLAY" take
    // separate entries.
    EXPECT_EQ(player.m_mapGlyphCache.at(u"Font Awesome|PLAY"), u"\uF04B") << "cached under the name asked for";
    EXPECT_EQ(player.m_mapGlyphCache.count(u"Json Icons|missing"), 0u) << "misses are not cached";
}

TEST(IconGlyph, CachedGlyphOutlivesItsMap) {
    testing::TemporaryFolder library;
    std::filesystem::create_directory(library / "Own");
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the player reads it.
    std::ofstream(library / "Own/map.json") << "{\"icons\":{\"e001\":{\"name\":\"star\"}}}";
    CArdvaneExtension player;
    player.SetFontLibraryFolder(FromUtf8(library.Path() + "/").c_str(), u"");
    EXPECT_EQ(player.GetIconFontGlyph(u"Own", u"star"), u"\uE001");
    EXPECT_EQ(player.GetIconFontGlyph(u"Own", u"moon"), u"");
    // Opening the file again empties it, so star now has only e002 in the map and the answer e001
    // below can come only from the cache.
    std::ofstream(library / "Own/map.json")
        << "{\"icons\":{\"e002\":{\"name\":\"star\"},\"e003\":{\"name\":\"moon\"}}}";
    EXPECT_EQ(player.GetIconFontGlyph(u"Own", u"star"), u"\uE001") << "from the cache, not the changed map";
    EXPECT_EQ(player.GetIconFontGlyph(u"Own", u"moon"), u"\uE003") << "a miss searched again";
}

}  // namespace
}  // namespace tunedock
