// Mixing a colour over a background, as the preview shows a translucent bar.
#pragma once

#include <tunedock/extension.h>

namespace tunedock {

// Per channel background × (255 − alpha) / 255 + colour × alpha / 255, each
// quotient truncated; alpha 255 gives the colour, 0 the background. alpha is
// clamped to 0..255.
COLORREF BlendColor(COLORREF color, COLORREF background, int alpha);

}  // namespace tunedock
