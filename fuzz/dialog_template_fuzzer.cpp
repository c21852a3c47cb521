// Arbitrary bytes as a dialog template: reading fails cleanly or gives a
// template whose every value lies in the reader's ranges.
#include <cstdlib>

#include "platform/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tunedock::DialogTemplate dialog;
    std::string error;
    if (!tunedock::ReadDialogTemplate({data, size}, dialog, error)) {
        if (error.empty() || !dialog.controls.empty()) std::abort();
        return 0;
    }
    for (const tunedock::DialogControl& control : dialog.controls) {
        if (control.rect.width < 0 || control.rect.height < 0 || control.caption.size() > 255) std::abort();
        if (!control.items.empty() && control.kind != tunedock::ControlKind::kComboBox) std::abort();
    }
    return 0;
}
