// Attaching the module to a host process: the property sheet is hooked into
// the extension object, as a Windows module registers with its class library.
#include "core/properties_handler.h"
#include "ui/property_sheet.h"

namespace {

__attribute__((constructor)) void AttachModule() { tunedock::SetPropertiesHandler(&tunedock::ui::ShowPropertySheet); }

__attribute__((destructor)) void DetachModule() { tunedock::SetPropertiesHandler(nullptr); }

}  // namespace
