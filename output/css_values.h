// Settings as CSS values: colours, font sizes, quoted text.
#pragma once

#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock {

// "#RRGGBB", upper-case hexadecimal; the colour's top byte is ignored.
std::u16string ColorToHex(COLORREF color);
// "rgba(R,G,B,A)" with A = alpha / 255 written with two decimals, whatever the locale.
std::u16string ColorToRgba(COLORREF color, int alpha);
// An opacity setting as an alpha of 0..255.
int ClampAlpha(int opacity);

// A font size in points as CSS pixels, by the font-size row's choices.
std::u16string_view FontSizeToPx(int points);

// Text for the inside of a CSS double-quoted string in an HTML style element:
// the double quote, the backslash, line breaks and "<" become CSS escapes, so
// the text can end neither the string, the rule nor the element.
std::u16string CssStringContent(std::u16string_view text);

}  // namespace tunedock
