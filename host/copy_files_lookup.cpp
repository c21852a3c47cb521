/*
 * Hands the player, folder and observer to the module's operation table and returns its answer
 * unchanged.
 */
#include "host/copy_files_lookup.h"

namespace tunedock::host {

int CopyFilesTelling(const Module& module, CArdvaneExtension& player, const char16_t* folder,
                     CCopyFilesObserver& observer) {
    return module.Operations().copyFilesObserved(&player, folder, u"", &observer);
}

}  // namespace tunedock::host
