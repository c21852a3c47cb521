// The import as a player takes it: music files become track lines, the host's
// observer hears progress, skipped files and the counts.
#pragma once

#include <tunedock/extension.h>

namespace tunedock::import {

// Appends a track line per imported file and writes the covers into
// coversFolder; 1 when the tracks were added, 0 when the covers could not be
// written or the observer declined the commit (then nothing is kept).
int ImportTracks(CArdvaneExtension& player, const StringArray& paths, const char16_t* coversFolder, int flags,
                 CImportObserver* observer);

}  // namespace tunedock::import
