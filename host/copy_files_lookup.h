// The module's CopyFilesObserved, found with the class's other operations in
// host/module_operations.cpp (it is a member function, not one of the exports).
#pragma once

#include <tunedock/extension.h>

#include "host/module_loader.h"

namespace tunedock::host {

// CopyFilesObserved of the loaded module: its answer (1 when every file was
// written), each file told to the observer.
int CopyFilesTelling(const Module& module, CArdvaneExtension& player, const char16_t* folder,
                     CCopyFilesObserver& observer);

}  // namespace tunedock::host
