// The colour pop-up's 140 named web colours, in grid order (row by row).
#pragma once

#include <span>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock::ui {

struct NamedColor {
    COLORREF color;
    std::u16string_view name;
};

// CSS named colours, except Fuchsia (254, 0, 254), Aqua (0, 254, 254) and
// Dark Slate Gray (79, 79, 79), so that all 140 differ.
std::span<const NamedColor> NamedColors();

// The first cell holding exactly this colour, or -1.
int FindNamedColor(COLORREF color);

}  // namespace tunedock::ui
