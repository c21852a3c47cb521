// Texts shown on the terminal: control characters escaped, nothing else.
#include "host/terminal_text.h"

#include <gtest/gtest.h>

namespace tunedock::host {
namespace {

TEST(TerminalText, ControlCharactersAreEscapedAndOtherTextStays) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Song 1.mp3", "Song 1.mp3"},
        {"\x1b]0;pwned\a", "\\e]0;pwned\\a"},  // a window title
        {"\x1b[2J", "\\e[2J"},                 // clearing the screen
        {"a\tb\nc\rd\be\vf\fg", "a\\tb\\nc\\rd\\be\\vf\\fg"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},  // C1 control sequence introducer
        {"\xc2\x85", "\\u0085"},
        {"caf\xc3\xa9 \xe2\x99\xab \xf0\x9f\x8e\xb5", "caf\xc3\xa9 \xe2\x99\xab \xf0\x9f\x8e\xb5"},
        {"\xc2\xa0", "\xc2\xa0"},  // U+00A0 is no control character
        {"\x9b"
         "1",
         "\\x9b1"},                           // a lone byte that is not UTF-8
        {"\xc0\x9b", "\\xc0\\x9b"},           // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe2\x99", "\\xe2\\x99"},           // cut short
        {"C:\\Music\\a.mp3", "C:\\Music\\a.mp3"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownOnTerminal(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace tunedock::host
