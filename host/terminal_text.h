// Text as the terminal is to show it: a tag or a file name may hold control
// characters that would move the cursor, clear the screen or retitle the
// window if sent as they are. Every line the host prints that holds such a
// text goes through this one function.
#pragma once

#include <string>
#include <string_view>

namespace tunedock::host {

// UTF-8 text with every control character escaped, as `ls -b` does: \a \b \t
// \n \v \f \r as in C, ESC as \e, the other C0 characters and DEL as \xHH,
// the C1 characters (U+0080 to U+009F) as \uHHHH, and a byte that is not
// part of UTF-8 as \xHH. Everything else, backslashes too, stays as it is.
std::string ShownOnTerminal(std::string_view text);

}  // namespace tunedock::host
