// Integer rounding rules of the preview's size arithmetic.
#pragma once

#include <cstdint>

namespace tunedock {

// numerator / denominator rounded to the nearest integer, an exact half
// rounding down (10.5 gives 10, -10.5 gives -11). denominator > 0.
std::int64_t RoundHalfDown(std::int64_t numerator, std::int64_t denominator);

// value × numerator / denominator, rounded to nearest with halves away from
// zero, computed without overflow; -1 when denominator is 0 or the answer
// leaves the int range, as the Win32 function of that name answers.
std::int32_t MulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator);

}  // namespace tunedock
