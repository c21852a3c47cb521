// Numbers read and written the way the C library does it, so that stored
// records and icon codes mean on every platform what they meant when written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tunedock {

// atoi/_wtoi: leading white space, one sign, then digits up to the first
// other character; no digits give 0; out-of-range values clamp to int limits.
std::int32_t ParseCInt(std::u16string_view text);

// wcstol with base 16 for a 32-bit long: leading white space, a sign, an
// optional 0x, hexadecimal digits; no number gives 0; overflow clamps.
std::int32_t ParseCHex(std::u16string_view text);

// "%d"
std::u16string FormatInt(std::int64_t value);
// "%04x": lower-case hexadecimal, at least four digits.
std::u16string FormatHex4(std::uint32_t value);

}  // namespace tunedock
