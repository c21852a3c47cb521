/*
 * Tables of worked cases fix two integer divisions that differ at exact halves: one takes the
 * lower neighbour, the other the one farther from zero.
 */
#include "preview/rounding.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using tunedock::MulDiv;
using tunedock::RoundHalfDown;

TEST(RoundHalfDown, RoundsToNearestWithExactHalvesDown) {
    struct Case {
        std::int64_t numerator, denominator, rounded;
    };
    // Down means lower, not nearer zero: 10.5 gives 10, but -10.5 gives -11.
    const Case cases[] = {
        {1050, 100, 10}, {1051, 100, 11},   {1049, 100, 10},   {780, 100, 8}, {560, 10, 56},
        {105, 10, 10},   {-1050, 100, -11}, {-1049, 100, -10}, {0, 10, 0},    {15, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfDown(c.numerator, c.denominator), c.rounded) << c.numerator << "/" << c.denominator;
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndAnswersMinusOneWhenItCannot) {
    struct Case {
        std::int32_t value, numerator, denominator, result;
    };
    // INT_MAX * 96 overflows 32 bits, yet dividing by 96 must restore it; INT_MAX * 2 has no
    // 32-bit result, hence -1.
    const Case cases[] = {
        {10, 96, 72, 13},         {8, 96, 72, 11},   {3, 1, 2, 2},  {-3, 1, 2, -2},      {3, -1, 2, -2},
        {3, 1, -2, -2},           {17, 96, 120, 14}, {5, 7, 0, -1}, {INT_MAX, 2, 1, -1}, {INT_MAX, 96, 96, INT_MAX},
        {INT_MIN, 1, 1, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.value, c.numerator, c.denominator), c.result)
            << c.value << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
