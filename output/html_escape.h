// Text placed into markup, as element content or inside a double-quoted
// attribute value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tunedock {

// "&", the double quote, the apostrophe, "<" and ">" as entities. The
// ampersand of an entity already in the text is escaped too.
std::u16string EscapeHtml(std::u16string_view text);
// The same, appended to text.
void AppendEscapedHtml(std::u16string& text, std::u16string_view raw);

// How many characters the text has once escaped.
std::size_t EscapedHtmlSize(std::u16string_view raw);
// Writes the escaped text at out, which has room for EscapedHtmlSize(raw)
// characters, and answers the end of what it wrote.
char16_t* WriteEscapedHtml(char16_t* out, std::u16string_view raw);

}  // namespace tunedock
