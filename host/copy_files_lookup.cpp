#include "host/copy_files_lookup.h"

#include <dlfcn.h>

namespace tunedock::host {

CopyFilesObservedFn FindCopyFilesObserved(const Module& module) {
    // The library is loaded already; this only finds its handle again.
    void* handle = dlopen(module.Path().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    auto function = reinterpret_cast<CopyFilesObservedFn>(dlsym(handle, kCopyFilesObservedSymbol));
    dlclose(handle);
    return function;
}

int CopyFilesTelling(const Module& module, CArdvaneExtension& player, const char16_t* folder,
                     CCopyFilesObserver& observer) {
    if (CopyFilesObservedFn copy = FindCopyFilesObserved(module)) return copy(&player, folder, u"", &observer);
    return player.CopyFiles(folder, u"");
}

}  // namespace tunedock::host
