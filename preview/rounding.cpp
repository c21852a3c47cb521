/*
 * Rounds quotients in 64-bit integers, so the product of two 32-bit values cannot overflow; the
 * two public functions differ in where an exact half goes.
 */
#include "preview/rounding.h"

#include <cstdlib>
#include <limits>

namespace tunedock {
namespace {

// Division rounding toward negative infinity; divisor > 0.
std::int64_t FloorDivide(std::int64_t dividend, std::int64_t divisor) {
    std::int64_t quotient = dividend / divisor;
    // Division truncates toward zero, so only a negative remainder needs the step down: -7 / 2
    // gives -3, remainder -1, hence -4.
    return dividend % divisor < 0 ? quotient - 1 : quotient;
}

}  // namespace

std::int64_t RoundHalfDown(std::int64_t numerator, std::int64_t denominator) {
    // ceil(n/d - 1/2) = ceil((2n - d) / 2d) = -floor((d - 2n) / 2d)
    return -FloorDivide(denominator - 2 * numerator, 2 * denominator);
}

std::int32_t MulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    std::int64_t magnitude = std::llabs(product);
    std::int64_t divisor = std::llabs(static_cast<std::int64_t>(denominator));
    // Rounding the magnitude sends halves away from zero on both sides: 7 / 2 becomes (7 + 1) / 2
    // = 4, and -7 / 2 becomes -4.
    std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    std::int64_t result = negative ? -rounded : rounded;
    if (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(result);
}

}  // namespace tunedock
