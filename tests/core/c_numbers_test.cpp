/*
 * Checks that numbers are read as C's atoi and wcstol read them, and written as decimal or padded
 * hexadecimal. Reading skips leading blanks, stops at the first character that does not fit and
 * gives 0 when no digit was found.
 */
#include "core/c_numbers.h"

#include <gtest/gtest.h>

namespace tunedock {
namespace {

TEST(CNumbers, ParseCIntReadsLikeAtoi) {
    struct Case {
        std::u16string_view text;
        std::int32_t value;
    };
    // Values out of range are held at the nearest 32-bit limit. The lowest is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {u"14", 14},
        {u"  14", 14},
        {u"\t-7", -7},
        {u"+5", 5},
        {u"12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"- 3", 0},
        {u"0012", 12},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
        {u"2147483647", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCInt(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

TEST(CNumbers, ParseCHexReadsLikeWcstolBase16) {
    struct Case {
        std::u16string_view text;
        std::int32_t value;
    };
    // Nine digits f need 36 bits, so the result is held at 0x7FFFFFFF instead of wrapping to -1.
    const Case cases[] = {
        {u"f04b", 0xF04B}, {u"E88A", 0xE88A}, {u" 0x41", 0x41}, {u"12zz", 0x12},
        {u"zz", 0},        {u"", 0},          {u"-1", -1},      {u"fffffffff", 0x7FFFFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCHex(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

TEST(CNumbers, Formatting) {
    EXPECT_EQ(FormatInt(-1), u"-1");
    EXPECT_EQ(FormatInt(768), u"768");
    EXPECT_EQ(FormatHex4(0x2A), u"002a");
    EXPECT_EQ(FormatHex4(0xF04B), u"f04b");
    // Four digits are the least, not the most: a fifth is kept.
    EXPECT_EQ(FormatHex4(0x1F600), u"1f600");
}

}  // namespace
}  // namespace tunedock
