/*
 * Holds one process-wide function pointer; a new registration replaces it and null clears it.
 */
#include "module/properties_handler.h"

namespace tunedock {
namespace {
PropertiesFunction g_handler = nullptr;
}

PropertiesFunction PropertiesHandler() { return g_handler; }

void SetPropertiesHandler(PropertiesFunction handler) { g_handler = handler; }

}  // namespace tunedock
