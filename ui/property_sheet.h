// The property sheet that Properties opens.
#pragma once

#include <tunedock/extension.h>

namespace tunedock::ui {

// Runs the sheet modally over parent (a QWidget* or null) and applies the
// edits to object when the user confirms.
void ShowPropertySheet(CArdvaneExtension& object, HWND parent);

}  // namespace tunedock::ui
