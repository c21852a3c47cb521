/*
 * Pins the conversions between UTF-8, UTF-16 and Windows-1252 and the small text helpers. Broken
 * input is replaced, not refused, and case rules leave letters outside ASCII alone.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace tunedock {
namespace {

TEST(Text, Utf8RoundTrip) {
    const std::u16string texts[] = {u"", u"Tunedock", u"caf\u00E9 \u2022 \u266B", u"\U0001F3B5 note"};
    for (const std::u16string& text : texts) EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    // Fixes the actual bytes, since a round trip would also pass with two matching mistakes.
    EXPECT_EQ(ToUtf8(u"\u2022"), "\xE2\x80\xA2");
}

TEST(Text, BrokenSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // The literal is split because a following b would be read as another hex digit of the escape.
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    // A cut-off sequence gives one replacement for each of its bytes, two here.
    EXPECT_EQ(FromUtf8("\xE2\x80"), u"\uFFFD\uFFFD");
    EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong forms are refused";
}

// Byte 81 has no character in this code page and becomes the control character of the same number.
TEST(Text, Windows1252) { EXPECT_EQ(FromWindows1252("\x80\x95\x9F\xE9\x81"), u"\u20AC\u2022\u0178\u00E9\u0081"); }

TEST(Text, CaseRulesAreAsciiOnly) {
    EXPECT_EQ(ToLowerAscii(u"GLYPHICONS Halflings \u00C9"), u"glyphicons halflings \u00C9");
    EXPECT_TRUE(EqualsNoCase(u"Icons", u"iCONS"));
    EXPECT_FALSE(EqualsNoCase(u"Icons", u"Icon"));
    EXPECT_TRUE(StartsWithNoCase(u"Font Awesome", u"font"));
    EXPECT_FALSE(StartsWithNoCase(u"Font", u"Font Awesome"));
}

TEST(Text, TrimCSpace) {
    EXPECT_EQ(TrimCSpace(u" \t name \r\n"), u"name");
    EXPECT_EQ(TrimCSpace(u"   "), u"");
    EXPECT_EQ(ArgText(nullptr), u"");
}

}  // namespace
}  // namespace tunedock
