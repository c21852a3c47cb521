#include "output/css_values.h"

#include <algorithm>
#include <charconv>

#include "core/c_numbers.h"
#include "core/settings_table.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// The characters that could end a quoted string, a rule or a style element.
struct CssEscape {
    char16_t character;
    std::u16string_view escape;  // the trailing space ends the hexadecimal number
};
constexpr CssEscape kCssEscapes[] = {
    {u'"', u"\\22 "}, {u'\\', u"\\5c "}, {u'\n', u"\\a "}, {u'\r', u"\\d "}, {u'\f', u"\\c "}, {u'<', u"\\3c "},
};

char16_t HexDigit(int value) { return static_cast<char16_t>(value < 10 ? u'0' + value : u'A' + value - 10); }

void AppendHexByte(std::u16string& text, int byte) {
    text += HexDigit(byte >> 4);
    text += HexDigit(byte & 0xF);
}

std::u16string TwoDecimals(double value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return FromAscii(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

}  // namespace

std::u16string ColorToHex(COLORREF color) {
    std::u16string text = u"#";
    AppendHexByte(text, GetRValue(color));
    AppendHexByte(text, GetGValue(color));
    AppendHexByte(text, GetBValue(color));
    return text;
}

std::u16string ColorToRgba(COLORREF color, int alpha) {
    return u"rgba(" + FormatInt(GetRValue(color)) + u"," + FormatInt(GetGValue(color)) + u"," +
           FormatInt(GetBValue(color)) + u"," + TwoDecimals(alpha / 255.0) + u")";
}

int ClampAlpha(int opacity) { return std::clamp(opacity, 0, 255); }

std::u16string_view FontSizeToPx(int points) {
    // The sheet's font-size choices: each covers the points above the one
    // before it up to its own; the last one every size above it.
    static const std::span<const SettingChoice> sizes = FindSetting("fontSize").choices;
    for (const SettingChoice& size : sizes)
        if (points <= size.value) return size.cssValue;
    return sizes.back().cssValue;
}

std::u16string CssStringContent(std::u16string_view text) {
    std::u16string content;
    content.reserve(text.size());
    for (char16_t c : text) {
        auto escape = std::find_if(std::begin(kCssEscapes), std::end(kCssEscapes),
                                   [c](const CssEscape& row) { return row.character == c; });
        if (escape == std::end(kCssEscapes))
            content += c;
        else
            content += escape->escape;
    }
    return content;
}

}  // namespace tunedock
