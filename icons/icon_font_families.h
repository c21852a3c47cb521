// Family names of well-known icon fonts whose family differs from, or should
// not be looked up from, their folder name.
#pragma once

#include <span>

namespace tunedock {

struct IconFontFamily {
    const char16_t* iconFont;
    const char16_t* family;
};

// 21 rows, searched in order.
extern const std::span<const IconFontFamily> g_IconFontFamilies;

}  // namespace tunedock
