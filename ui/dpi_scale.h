// Lengths given for a 96 dots-per-inch screen, in pixels of this one.
#pragma once

namespace tunedock::ui {

constexpr int kStandardDpi = 96;

// length itself at 96 dots per inch; otherwise scaled by dpi / 96, where a
// factor below 1.1 counts as 1 and the product is rounded half up.
int ScaleForDpi(int length, int dpi);

// Horizontal dots per inch of the primary screen (96 without a screen).
int ScreenDpi();

}  // namespace tunedock::ui
