// Music files into the player's playlist, through the import subsystem.
#include <tunedock/extension.h>

#include "import/player_import.h"

int CArdvaneExtension::ImportTracks(const StringArray& paths, const char16_t* coversFolder, int flags,
                                    CImportObserver* observer) {
    return tunedock::import::ImportTracks(*this, paths, coversFolder, flags, observer);
}
