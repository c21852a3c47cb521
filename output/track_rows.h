// The hidden data spans of the playlist, one line per track, which the player
// script reads at load.
#pragma once

#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock {

// Appends, for each track line in order, the line
//   <span class="track-row-data" data-url=".." data-title=".." data-artist=".."
//   data-genre=".." data-cover=".."></span>
// indented by four. Local files become addresses under the shared folder and
// the sub-folder the rules give their type; web addresses stand as they are.
void AppendTrackRows(std::u16string& html, const StringArray& tracks, std::u16string_view sharedFolder,
                     const StringArray& rules);

// Room for the rows of these tracks that is seldom too small.
std::size_t TrackRowsReserve(const StringArray& tracks);

}  // namespace tunedock
