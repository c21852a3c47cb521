#include "host/module_import.h"

namespace tunedock::host {

namespace {
// int CArdvaneExtension::ImportTracks(const StringArray&, const char16_t*, int, CImportObserver*)
constexpr const char* kImportTracksSymbol =
    "_ZN17CArdvaneExtension12ImportTracksERKSt6vectorINSt7__cxx1112basic_stringIDsSt11char_traitsIDsESaIDsEEESaIS6_"
    "EEPKDsiP15CImportObserver";
}  // namespace

ImportTracksFn FindImportTracks(const Module& module, std::string& error) {
    auto import = reinterpret_cast<ImportTracksFn>(module.Symbol(kImportTracksSymbol));
    if (!import) error = module.Path() + ": the module lacks CArdvaneExtension::ImportTracks";
    return import;
}

}  // namespace tunedock::host
