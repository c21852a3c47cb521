// Placeholder until the property editor is built: the sheet opens nothing.
#include "ui/property_sheet.h"

namespace tunedock::ui {

void ShowPropertySheet(CArdvaneExtension&, HWND) {}

}  // namespace tunedock::ui
