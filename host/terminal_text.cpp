/*
 * Makes text printable on a terminal by walking it one UTF-8 sequence at a time. ShownOnTerminal
 * asks DecodeOne for the next code point, copies its bytes unchanged unless IsControl picks it out
 * for Escaped, and writes a byte that begins no valid sequence in hex.
 */
#include "host/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace tunedock::host {
namespace {

struct NamedEscape {
    char32_t character;
    const char* escape;
};

constexpr NamedEscape kNamedEscapes[] = {
    {U'\a', "\\a"}, {U'\b', "\\b"}, {U'\t', "\\t"}, {U'\n', "\\n"},
    {U'\v', "\\v"}, {U'\f', "\\f"}, {U'\r', "\\r"}, {U'\x1b', "\\e"},
};

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f); }

// The code point of one well-formed UTF-8 sequence at the start of text and
// its length, or a length of 0 when the first byte begins none.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text) {
    // The text must not be empty; the caller's loop sees to that.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                         : lead >= 0xe0 && lead <= 0xef ? 3
                         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                        : 0;
    if (length == 0 || text.size() < length) return {0, 0};
    // Keeps the payload bits of the lead byte. For C3 A9 the length is 2, the mask 0x1f and the
    // start value 3; the next byte adds 0x29, giving 0xE9.
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0) != 0x80) return {0, 0};
        code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The smallest code is looked up by length: E0 9F BF decodes to 0x7FF, below the 0x800 that
    // three bytes must reach, so it is refused.
    if (code < kSmallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return {0, 0};
    return {code, length};
}

std::string Hex(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Escaped(char32_t c) {
    for (const NamedEscape& named : kNamedEscapes)
        if (named.character == c) return named.escape;
    return c < 0x80 ? Hex("\\x%02x", static_cast<unsigned>(c)) : Hex("\\u%04x", static_cast<unsigned>(c));
}

}  // namespace

std::string ShownOnTerminal(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        auto [code, length] = DecodeOne(text);
        if (length == 0) {
            shown += Hex("\\x%02x", static_cast<unsigned char>(text[0]));
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // kept: E2 82 41 gives \xe2\x82A.
            text.remove_prefix(1);
            continue;
        }
        if (IsControl(code))
            shown += Escaped(code);
        else
            shown.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return shown;
}

}  // namespace tunedock::host
