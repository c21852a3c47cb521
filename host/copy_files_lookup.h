// The module's CopyFilesObserved, which the host reaches by its symbol name
// on the loaded library (it is a member function, not one of the exports).
#pragma once

#include <tunedock/extension.h>

#include "host/module_loader.h"

namespace tunedock::host {

// The mangled name of CArdvaneExtension::CopyFilesObserved.
inline constexpr const char* kCopyFilesObservedSymbol =
    "_ZN17CArdvaneExtension17CopyFilesObservedEPKDsS1_P18CCopyFilesObserver";

// Null when the module has none.
CopyFilesObservedFn FindCopyFilesObserved(const Module& module);

// CopyFilesObserved when the module has it, else CopyFiles with no one to
// tell: the module's answer either way (1 when every file was written).
int CopyFilesTelling(const Module& module, CArdvaneExtension& player, const char16_t* folder,
                     CCopyFilesObserver& observer);

}  // namespace tunedock::host
