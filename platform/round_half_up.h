// Rounding of pixel and dots-per-inch values, which are never negative.
#pragma once

#include <cmath>

namespace tunedock {

// Halves round up. This is the classic (int)(value + 0.5), spelled out: it
// keeps every pixel the drawing and the dpi scaling have always produced,
// where std::lround would differ for a value just below a half (the sum
// rounds up to the next whole number in double arithmetic, lround does not).
inline int RoundHalfUp(double value) { return static_cast<int>(std::trunc(value + 0.5)); }

}  // namespace tunedock
