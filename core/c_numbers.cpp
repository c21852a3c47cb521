/*
 * Turns UTF-16 text into 32-bit integers and integers back into text. Both parsers share one
 * routine that differs only by base, reads as far as the digits go and clamps instead of failing.
 * The formatters build ASCII in a local buffer and widen it at the end.
 */
#include "core/c_numbers.h"

#include <charconv>
#include <limits>

#include "platform/text.h"

namespace tunedock {
namespace {

int DigitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'z')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'Z')
        value = c - u'A' + 10;
    // The base check also ends a decimal number at a letter: 'a' is 10, which is not below 10.
    return value < base ? value : -1;
}

// The shared body of atoi and wcstol: sign, digits, clamping to 32 bits.
std::int32_t ParseClamped(std::u16string_view text, int base) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // The prefix counts only when a hexadecimal digit follows; otherwise "0xg" is read as the
    // digit 0 and stops at the x.
    bool hexPrefix = base == 16 && i + 2 < text.size() && text[i] == u'0' &&
                     (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2], 16) >= 0;
    if (hexPrefix) i += 2;
    // One above the largest int, so that -2147483648 keeps its full magnitude until the sign is
    // applied.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i], base);
        if (digit < 0) break;
        magnitude = magnitude * base + digit;
        // Clamping after each digit keeps the next multiplication far inside 64 bits, however long
        // the text is.
        if (magnitude > kLimit) magnitude = kLimit;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ParseCInt(std::u16string_view text) { return ParseClamped(text, 10); }

std::int32_t ParseCHex(std::u16string_view text) { return ParseClamped(text, 16); }

std::u16string FormatInt(std::int64_t value) {
    char buffer[24];
    // to_chars writes no terminating zero, so the length comes from the returned end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return FromAscii(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::u16string FormatHex4(std::uint32_t value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    std::string digits(buffer, result.ptr);
    // 0xf1 becomes "00f1"; longer values keep all their digits.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return FromAscii(digits);
}

}  // namespace tunedock
