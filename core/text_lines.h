// Generated page text: every line ends with CR LF, the last one too, and is
// indented with spaces only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tunedock {

inline constexpr std::u16string_view kLineEnd = u"\r\n";

// indent spaces, the pieces joined without separator, CR LF.
inline void AppendLine(std::u16string& text, int indent, std::initializer_list<std::u16string_view> pieces) {
    text.append(static_cast<std::size_t>(indent), u' ');
    for (std::u16string_view piece : pieces) text += piece;
    text += kLineEnd;
}

}  // namespace tunedock
