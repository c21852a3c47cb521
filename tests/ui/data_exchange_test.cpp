/*
 * Checks which texts ParseDialogInteger accepts as a whole number and which give no value.
 */
#include "ui/data_exchange.h"

#include <gtest/gtest.h>

namespace tunedock::ui {
namespace {

TEST(ParseDialogInteger, ReadsWhatTheClassLibraryReads) {
    struct Case {
        std::u16string_view text;
        std::optional<std::int32_t> value;
    };
    // Values out of range are clamped to the 32-bit limits, not refused. Zero is accepted only
    // without a sign, and a line break may come before the number but not after it, where blanks
    // and tabs may.
    const Case cases[] = {
        {u"42", 42},
        {u" \t-17\t ", -17},
        {u"+8", 8},
        {u"0", 0},
        {u"000", 0},
        {u"2147483647", 2147483647},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"12abc", std::nullopt},
        {u"1 2", std::nullopt},
        {u"-0", std::nullopt},
        {u"+0", std::nullopt},
        {u"\n5", 5},
        {u"5\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDialogInteger(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

}  // namespace
}  // namespace tunedock::ui
