// Attaching the module to a host process: the property sheet is hooked into
// the extension object, as a Windows module registers with its class library.
// The sheet edits copies of a player's settings on players of its own, which
// only the class's home can make, so it is handed the way to make them.
#include <memory>

#include "module/properties_handler.h"
#include "ui/property_sheet.h"

namespace {

std::unique_ptr<CArdvaneExtension> NewPlayer() { return std::make_unique<CArdvaneExtension>(); }

void ShowSheet(CArdvaneExtension& player, HWND parent) { tunedock::ui::ShowPropertySheet(player, parent, &NewPlayer); }

__attribute__((constructor)) void AttachModule() { tunedock::SetPropertiesHandler(&ShowSheet); }

__attribute__((destructor)) void DetachModule() { tunedock::SetPropertiesHandler(nullptr); }

}  // namespace
