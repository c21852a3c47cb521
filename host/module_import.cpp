/*
 * Picks the import function out of the table filled when the module was loaded, with a message
 * naming the module's file when it is null.
 */
#include "host/module_import.h"

namespace tunedock::host {

ImportTracksFn FindImportTracks(const Module& module, std::string& error) {
    ImportTracksFn import = module.Operations().importTracks;
    if (!import) error = module.Path() + ": the module lacks CArdvaneExtension::ImportTracks";
    return import;
}

}  // namespace tunedock::host
