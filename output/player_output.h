// The texts a player puts on a page: its markup, its stylesheet and the rule
// of one responsive breakpoint.
#pragma once

#include <string>
#include <vector>

#include <tunedock/extension.h>

#include "output/track_rows.h"

namespace tunedock::output {

// What publishing heard of the playlist, as the markup carries it.
struct Listening {
    std::vector<TrackNote> tracks;  // one per track line, or none
    // What follows an analysed track's address to name its peaks file;
    // empty: the page fetches no peaks (the waveform is off, or nothing was heard).
    std::u16string_view peaksSuffix;
};

// The shell, playlist panel, bar, audio element and track data; "$ID$" stands
// for the element id the page gives the player.
std::u16string PlayerMarkup(CArdvaneExtension& player, const Listening& listening = {});

// The opening rule on the shell, then the fixed rules.
std::u16string PlayerStylesheet(const CArdvaneExtension& player);

// Font size and paddings as stored for the breakpoint of this width, or the
// player's own where none is stored.
std::u16string BreakpointStylesheet(const CArdvaneExtension& player, int width);

}  // namespace tunedock::output
