// The hidden data spans of the playlist, one line per track, which the player
// script reads at load.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock {

// What publishing heard of one track, as its row carries it: its length in
// seconds and its gain in decibels as the markup's short numbers ("238.4",
// "-3.2"), each empty for none.
struct TrackNote {
    std::string seconds;
    std::string gainDb;
};

// Appends, for each track line in order, the line
//   <span class="track-row-data" data-url=".." data-title=".." data-artist=".."
//   data-genre=".." data-cover=".." data-d=".." data-g=".."></span>
// indented by four, data-d and data-g only where the track's note (notes
// holds one per track, or none) has them. Local files become addresses under
// the shared folder and the sub-folder the rules give their type; web
// addresses stand as they are.
void AppendTrackRows(std::u16string& html, const StringArray& tracks, std::u16string_view sharedFolder,
                     const StringArray& rules, std::span<const TrackNote> notes = {});

// Room for the rows of these tracks that is seldom too small.
std::size_t TrackRowsReserve(const StringArray& tracks);

}  // namespace tunedock
