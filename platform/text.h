// Text at the module's edges: UTF-16 inside, UTF-8 where text meets files,
// and the ASCII-only case rules of the "C" locale for comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tunedock {

// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// Single-byte text in the Windows-1252 code page, the module's ANSI code page.
std::u16string FromWindows1252(std::string_view bytes);

// ASCII text to UTF-16, for literals and numbers.
std::u16string FromAscii(std::string_view text);

inline char16_t ToLowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
std::u16string ToLowerAscii(std::u16string_view text);
// Whether text, lower-cased as above, equals lower (already lower-case).
bool EqualsLowered(std::u16string_view lower, std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
bool ContainsText(std::u16string_view text, std::u16string_view part);

// White space as the C library's isspace sees it: tab, line feed, vertical
// tab, form feed, carriage return and space.
bool IsCSpace(char16_t c);
std::u16string_view TrimCSpace(std::u16string_view text);

// A NUL-terminated text argument; null reads as the empty text.
inline std::u16string_view ArgText(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace tunedock
