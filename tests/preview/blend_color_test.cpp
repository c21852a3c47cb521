/*
 * Checks the mixing of a colour into a background by an alpha from 0 to 255, with values outside
 * that range treated as the nearest end.
 */
#include "preview/blend_color.h"

#include <gtest/gtest.h>

namespace {

using tunedock::BlendColor;

// First row: 24 * 240 / 255 gives 22 and 255 * 15 / 255 gives 15, together 37; blue gives 30 + 15
// = 45.
TEST(BlendColor, MixesEachChannelWithItsOwnTruncatedQuotients) {
    const COLORREF white = RGB(255, 255, 255);
    struct Case {
        COLORREF color, background;
        int alpha;
        COLORREF blended;
    };
    const Case cases[] = {
        {RGB(24, 24, 32), white, 240, RGB(37, 37, 45)},
        {RGB(24, 24, 32), white, 255, RGB(24, 24, 32)},
        {RGB(24, 24, 32), white, 0, white},
        // 49.8 and 100.4 are truncated one by one: 149, not 150.
        {RGB(200, 0, 255), RGB(100, 0, 0), 128, RGB(149, 0, 128)},
        {RGB(1, 2, 3), RGB(4, 5, 6), 300, RGB(1, 2, 3)},
        {RGB(1, 2, 3), RGB(4, 5, 6), -1, RGB(4, 5, 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(BlendColor(c.color, c.background, c.alpha), c.blended) << "alpha " << c.alpha;
}

}  // namespace
