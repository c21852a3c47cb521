// What the markup carries of the playlist's analysis: each analysed track's
// length and gain, and the peaks files' names when the waveform is on.
#pragma once

#include <tunedock/extension.h>

#include "output/player_output.h"

namespace tunedock {

// Hears the playlist first when this process has not yet (GetHtml comes
// before CopyFiles, and a host need not have called AnalyseTracks).
output::Listening MarkupListening(const CArdvaneExtension& player);

}  // namespace tunedock
