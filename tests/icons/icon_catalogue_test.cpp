// The built-in tables, the font-name tests, the look-ups and the reading of
// icon map entries.
#include "icons/icon_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/text.h"

namespace tunedock {
namespace {

// Checks the icon tables by size, end rows, chosen landmarks, distinct code points and order, then
// the look-ups and the splitting of map entries that rest on them. The helpers search a table from
// the front, so when a name occurs twice the first row counts. Each table test asserts the size
// before anything else, because the later checks read first and last elements or would pass on an
// empty table.
std::size_t IndexOf(std::span<const IconRow> table, std::u16string_view name) {
    auto row = std::find_if(table.begin(), table.end(), [&](const IconRow& r) { return r.name == name; });
    return static_cast<std::size_t>(row - table.begin());
}

// The code point of the first row named name, or nothing.
std::optional<char16_t> CodeOf(std::span<const IconRow> table, std::u16string_view name) {
    // IndexOf gives the table size for an unknown name, so this bound check must come before the
    // row is read.
    std::size_t index = IndexOf(table, name);
    return index < table.size() ? std::optional<char16_t>(table[index].codePoint) : std::nullopt;
}

// Both bounds are inclusive, and an empty table passes.
bool CodePointsWithin(std::span<const IconRow> table, char16_t low, char16_t high) {
    return std::all_of(table.begin(), table.end(),
                       [&](const IconRow& r) { return r.codePoint >= low && r.codePoint <= high; });
}

// The key function lets one helper serve both tables of IconRow and plain tables of char16_t.
template <typename Range, typename Key>
std::size_t DistinctCount(const Range& range, Key key) {
    std::set<char16_t> seen;
    for (const auto& item : range) seen.insert(key(item));
    return seen.size();
}

TEST(IconCatalogue, FontAwesomeRows) {
    ASSERT_EQ(g_FontAwesomeIcons.size(), 636u);
    EXPECT_EQ(std::u16string(g_FontAwesomeIcons.front().name), u"500px");
    EXPECT_EQ(std::u16string(g_FontAwesomeIcons.back().name), u"youtube-square");
    // The last six landmarks are three pairs of names that share a code point, such as inr and
    // rupee at 0xF156.
    const std::pair<std::u16string_view, char16_t> landmarks[] = {
        {u"play", 0xF04B},          {u"pause", 0xF04C},        {u"backward", 0xF04A},      {u"forward", 0xF04E},
        {u"step-backward", 0xF048}, {u"step-forward", 0xF051}, {u"fast-backward", 0xF049}, {u"fast-forward", 0xF050},
        {u"glass", 0xF000},         {u"500px", 0xF26E},        {u"font-awesome", 0xF2B4},  {u"youtube-square", 0xF166},
        {u"circle-thin", 0xF1DB},   {u"genderless", 0xF1DB},   {u"facebook", 0xF09A},      {u"facebook-f", 0xF09A},
        {u"inr", 0xF156},           {u"rupee", 0xF156},
    };
    for (const auto& [name, code] : landmarks) EXPECT_EQ(CodeOf(g_FontAwesomeIcons, name), code) << ToUtf8(name);
    // The 636 rows less one for each of the three shared pairs above leave 633, so no other code
    // point may repeat.
    EXPECT_EQ(DistinctCount(g_FontAwesomeIcons, [](const IconRow& r) { return r.codePoint; }), 633u);
    EXPECT_TRUE(CodePointsWithin(g_FontAwesomeIcons, 0xF000, 0xF2B4));
    // The neighbours that stand out of alphabetical order.
    const std::pair<std::u16string_view, std::u16string_view> followers[] = {
        {u"comments-o", u"commenting"},        {u"edit", u"edge"},
        {u"forumbee", u"font-awesome"},        {u"opera", u"openid"},
        {u"registered", u"refresh"},           {u"sign-out", u"sign-language"},
        {u"hourglass-o", u"hourglass-start"},  {u"hourglass-start", u"hourglass-half"},
        {u"hourglass-half", u"hourglass-end"},
    };
    // The follower must be the very next row. If both names were absent, the sides would be size +
    // 1 and size, so the check still fails.
    for (const auto& [before, after] : followers)
        EXPECT_EQ(IndexOf(g_FontAwesomeIcons, before) + 1, IndexOf(g_FontAwesomeIcons, after)) << ToUtf8(after);
}

TEST(IconCatalogue, MaterialRows) {
    ASSERT_EQ(g_MaterialIcons.size(), 932u);
    EXPECT_EQ(std::u16string(g_MaterialIcons.front().name), u"3d rotation");
    EXPECT_EQ(std::u16string(g_MaterialIcons.back().name), u"zoom out map");
    const std::pair<std::u16string_view, char16_t> landmarks[] = {
        {u"3d rotation", 0xE84D},  {u"ac unit", 0xEB3B},       {u"home", 0xE88A},      {u"play arrow", 0xE037},
        {u"pause", 0xE034},        {u"skip previous", 0xE045}, {u"skip next", 0xE044}, {u"fast rewind", 0xE020},
        {u"fast forward", 0xE01F}, {u"zoom out map", 0xE56B},
    };
    for (const auto& [name, code] : landmarks) EXPECT_EQ(CodeOf(g_MaterialIcons, name), code) << ToUtf8(name);
    // As many code points as rows: unlike Font Awesome, no two Material names share a glyph.
    EXPECT_EQ(DistinctCount(g_MaterialIcons, [](const IconRow& r) { return r.codePoint; }), 932u);
    // The names are compared as text by code unit, so digits come before letters and "3d rotation"
    // leads. Equal neighbours would pass here, but the distinct code points do not rule out a
    // repeated name.
    EXPECT_TRUE(std::is_sorted(g_MaterialIcons.begin(), g_MaterialIcons.end(), [](const IconRow& a, const IconRow& b) {
        return std::u16string_view(a.name) < std::u16string_view(b.name);
    }));
    EXPECT_TRUE(CodePointsWithin(g_MaterialIcons, 0xE000, 0xEB4C));
    // Names are written with spaces. A look-up with an underscore, such as "play_arrow", therefore
    // finds no row and falls back to home.
    for (const IconRow& row : g_MaterialIcons)
        EXPECT_EQ(std::u16string_view(row.name).find(u'_'), std::u16string_view::npos);
}

TEST(IconCatalogue, GlyphiconsAndLetters) {
    ASSERT_EQ(g_GlyphiconsHalflings.size(), 260u);
    // The rows do not follow code point order: 0x20AC stands third, well before smaller values
    // such as 0x00A5.
    EXPECT_EQ(g_GlyphiconsHalflings[0], 0x002A);
    EXPECT_EQ(g_GlyphiconsHalflings[1], 0x002B);
    EXPECT_EQ(g_GlyphiconsHalflings[2], 0x20AC);
    EXPECT_EQ(g_GlyphiconsHalflings.back(), 0xE260);
    EXPECT_EQ(std::count(g_GlyphiconsHalflings.begin(), g_GlyphiconsHalflings.end(), 0x00A5), 2);
    EXPECT_EQ(std::count(g_GlyphiconsHalflings.begin(), g_GlyphiconsHalflings.end(), 0x20BD), 2);
    // 260 rows less the second 0x00A5 and the second 0x20BD leave 258. The repeats are part of the
    // table and also show up in the font's icon map.
    EXPECT_EQ(DistinctCount(g_GlyphiconsHalflings, [](char16_t c) { return c; }), 258u);

    std::u16string letters(g_LetterGlyphs.begin(), g_LetterGlyphs.end());
    EXPECT_EQ(letters,
              u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890`-=[]\\;',./~!@#$%^&*()_+{}|:\"<>?");
    // The printable ASCII characters without space run from 0x21 to 0x7E, which is 94 values. With
    // the text compared above, this shows that none is listed twice.
    EXPECT_EQ(DistinctCount(g_LetterGlyphs, [](char16_t c) { return c; }), 94u)
        << "every printable character but space";
}

TEST(IconCatalogue, FontNamesAndLookups) {
    // Both spellings of Font Awesome count here, while GetIconFontMap gives the built-in table for
    // "Font Awesome" only.
    EXPECT_TRUE(IsFontAwesome(u"Font Awesome"));
    EXPECT_TRUE(IsFontAwesome(u"FontAwesome"));
    EXPECT_FALSE(IsFontAwesome(u"font awesome"));
    EXPECT_FALSE(IsFontAwesome(u"Font Awesome 5 Solid"));
    EXPECT_TRUE(IsMaterialIcons(u"Material Icons"));
    EXPECT_FALSE(IsMaterialIcons(u"material icons"));

    // The two look-ups treat a miss differently: Font Awesome gives an empty string, Material
    // Icons gives the home glyph, so a caller cannot tell a Material miss from a request for home.
    EXPECT_EQ(LookupFontAwesomeGlyph(u"play"), u"\uF04B");
    EXPECT_EQ(LookupFontAwesomeGlyph(u"genderless"), u"\uF1DB");
    EXPECT_EQ(LookupFontAwesomeGlyph(u"Play"), u"") << "names compare with case";
    EXPECT_EQ(LookupFontAwesomeGlyph(u""), u"");
    EXPECT_EQ(LookupMaterialIconGlyph(u"play arrow"), u"\uE037");
    EXPECT_EQ(LookupMaterialIconGlyph(u"play_arrow"), u"\uE88A") << "a name not in the table gives home";
}

TEST(IconCatalogue, EntryPiecesAndGlyphs) {
    struct Case {
        std::u16string entry;
        std::u16string name;
        std::u16string code;
        char16_t glyph;
    };
    // The name ends at the first bar and the code at the second, so "x|y|z" gives x and y. A code
    // of one character is that character, not a hex digit: "a" gives 0x61, not 0x0A. Longer codes
    // are read as hex and cut to 16 bits, so 1f600 becomes 0xF600. No digits, or no code at all,
    // gives 0.
    const Case cases[] = {
        {u"play|f04b", u"play", u"f04b", 0xF04B},
        {u"a|a", u"a", u"a", u'a'},
        {u"|||", u"", u"", 0},
        {u"x|y|z", u"x", u"y", u'y'},
        {u"x|  -1", u"x", u"  -1", 0xFFFF},  // wcstol: blanks and a sign, then cut to 16 bits
        {u"x|0x41", u"x", u"0x41", 0x41},
        {u"x|e9zz", u"x", u"e9zz", 0xE9},  // reading stops at the first non-digit
        {u"x|zz", u"x", u"zz", 0},
        {u"x|1f600", u"x", u"1f600", 0xF600},
        {u"no bar", u"no bar", u"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IconEntryName(c.entry), c.name) << ToUtf8(c.entry);
        EXPECT_EQ(IconEntryCode(c.entry), c.code) << ToUtf8(c.entry);
        EXPECT_EQ(GlyphFromIconCode(IconEntryCode(c.entry)), c.glyph) << ToUtf8(c.entry);
    }
}

}  // namespace
}  // namespace tunedock
