// Properties opens the property sheet, which lives in the Qt part of the
// module; the shared module registers it at load, so the class itself stays
// free of Qt (the fuzz build and Qt-free tests make players too).
#pragma once

#include <tunedock/extension.h>

namespace tunedock {

using PropertiesFunction = void (*)(CArdvaneExtension& object, HWND parent);

// Null while no property sheet is registered: Properties then does nothing.
PropertiesFunction PropertiesHandler();
void SetPropertiesHandler(PropertiesFunction handler);

}  // namespace tunedock
