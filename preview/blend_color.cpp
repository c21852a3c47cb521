/*
 * Mixes two colours channel by channel in whole numbers, after bringing alpha into range.
 */
#include "preview/blend_color.h"

#include <algorithm>

namespace tunedock {
namespace {

// Each quotient loses its fraction on its own: 200 over 100 at alpha 128 gives 49 + 100 = 149.
int BlendChannel(int color, int background, int alpha) {
    return background * (255 - alpha) / 255 + color * alpha / 255;
}

}  // namespace

COLORREF BlendColor(COLORREF color, COLORREF background, int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    return RGB(BlendChannel(GetRValue(color), GetRValue(background), alpha),
               BlendChannel(GetGValue(color), GetGValue(background), alpha),
               BlendChannel(GetBValue(color), GetBValue(background), alpha));
}

}  // namespace tunedock
