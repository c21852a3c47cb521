/*
 * Checks the conversions that turn settings into CSS text: point sizes to pixels, packed colours
 * to hex or rgba notation, and free text to the inside of a quoted string. Tables of inputs are
 * compared with the exact characters expected. ClampAlpha is tried through ColorToRgba, which
 * receives the opacity it has limited.
 */
#include "output/css_values.h"

#include <gtest/gtest.h>

namespace {

using tunedock::ColorToHex;
using tunedock::ColorToRgba;

TEST(CssValues, FontSizeToPxAtEveryBoundary) {
    struct Case {
        int points;
        std::u16string_view pixels;
    };
    // Sizes fall into steps: 29 to 36 give 48, and 73 upwards gives 128. The results are text
    // because 7 points give 9.3. The lowest int is written as a subtraction since its digits alone
    // do not fit an int.
    const Case cases[] = {
        {-2147483647 - 1, u"8"},
        {0, u"8"},
        {6, u"8"},
        {7, u"9.3"},
        {8, u"11"},
        {9, u"12"},
        {10, u"13"},
        {11, u"15"},
        {12, u"16"},
        {13, u"19"},
        {14, u"19"},
        {15, u"21"},
        {16, u"21"},
        {17, u"24"},
        {18, u"24"},
        {19, u"27"},
        {20, u"27"},
        {21, u"29"},
        {22, u"29"},
        {23, u"32"},
        {24, u"32"},
        {25, u"35"},
        {26, u"35"},
        {27, u"37"},
        {28, u"37"},
        {29, u"48"},
        {36, u"48"},
        {37, u"64"},
        {48, u"64"},
        {49, u"96"},
        {72, u"96"},
        {73, u"128"},
        {80, u"128"},
        {96, u"128"},
        {1000, u"128"},
        {2147483647, u"128"},
    };
    for (const Case& c : cases) EXPECT_EQ(tunedock::FontSizeToPx(c.points), c.pixels) << c.points;
}

TEST(CssValues, ColoursReadRedFromTheLowestByteAndIgnoreTheTopByte) {
    // 0x201818 holds red 18 in the lowest byte and blue 20 in the third, so the hex text reads in
    // the opposite order.
    EXPECT_EQ(ColorToHex(0x201818), u"#181820");
    EXPECT_EQ(ColorToHex(0xFF0A0B0C), u"#0C0B0A");
    EXPECT_EQ(ColorToHex(0x00FFFFFF), u"#FFFFFF");
    EXPECT_EQ(ColorToRgba(0x2A2020, 240), u"rgba(32,32,42,0.94)");
    EXPECT_EQ(ColorToRgba(0xFF000001, 0), u"rgba(1,0,0,0.00)");
}

TEST(CssValues, AlphaIsClampedThenWrittenWithTwoDecimals) {
    struct Case {
        int opacity;
        std::u16string_view alpha;
    };
    // The opacity is divided by 255: 180 / 255 is 0.7059, written 0.71, and 1 / 255 rounds to
    // 0.00.
    const Case cases[] = {
        {-1, u"0.00"},  {0, u"0.00"},   {1, u"0.00"},   {100, u"0.39"}, {115, u"0.45"},
        {180, u"0.71"}, {240, u"0.94"}, {255, u"1.00"}, {300, u"1.00"}, {2147483647, u"1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRgba(0, tunedock::ClampAlpha(c.opacity)), u"rgba(0,0,0," + std::u16string(c.alpha) + u")")
            << c.opacity;
}

TEST(CssValues, QuotedTextCannotEndTheStringTheRuleOrTheStyleElement) {
    struct Case {
        std::u16string_view text;
        std::u16string_view content;
    };
    // The space after a hex escape ends it and is not part of the text. Without it the form feed
    // case would run on, as the f of form is itself a hex digit.
    const Case cases[] = {
        {u"", u""},
        {u"Open Sans", u"Open Sans"},
        {u"Ünïcode Sans; {weird} 'name'", u"Ünïcode Sans; {weird} 'name'"},
        {u"Evil\", serif; } body { color: red", u"Evil\\22 , serif; } body { color: red"},
        {u"back\\slash", u"back\\5c slash"},
        {u"two\nlines\r\nand\fform feed", u"two\\a lines\\d \\a and\\c form feed"},
        {u"</style><script>alert(1)</script>", u"\\3c /style>\\3c script>alert(1)\\3c /script>"},
    };
    for (const Case& c : cases) EXPECT_EQ(tunedock::CssStringContent(c.text), c.content);
}

}  // namespace
