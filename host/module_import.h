// The module's track import, reached through the loaded library like every
// other call the host makes: a member function looked up by its mangled name.
#pragma once

#include <string>

#include <tunedock/extension.h>

#include "host/module_loader.h"

namespace tunedock::host {

// CArdvaneExtension::ImportTracks with the object as its first argument.
using ImportTracksFn = int (*)(CArdvaneExtension* object, const StringArray& paths, const char16_t* coversFolder,
                               int flags, CImportObserver* observer);

// Null and a message when the module has no such member.
ImportTracksFn FindImportTracks(const Module& module, std::string& error);

}  // namespace tunedock::host
