// The property sheet that Properties opens.
#pragma once

#include <memory>

#include <tunedock/extension.h>

namespace tunedock::ui {

// A new player of the module's own: the sheet and its Settings page edit
// copies of the settings on such players.
using PlayerFactory = std::unique_ptr<CArdvaneExtension> (*)();

// Runs the sheet modally over parent (a QWidget* or null) and applies the
// edits to object when the user confirms.
void ShowPropertySheet(CArdvaneExtension& object, HWND parent, PlayerFactory newPlayer);

}  // namespace tunedock::ui
