// The texts a player puts on a page: its markup, its stylesheet and the rule
// of one responsive breakpoint.
#pragma once

#include <string>

#include <tunedock/extension.h>

namespace tunedock::output {

// The shell, playlist panel, bar, audio element and track data; "$ID$" stands
// for the element id the page gives the player.
std::u16string PlayerMarkup(CArdvaneExtension& player);

// The opening rule on the shell, then the fixed rules.
std::u16string PlayerStylesheet(const CArdvaneExtension& player);

// Font size and paddings as stored for the breakpoint of this width, or the
// player's own where none is stored.
std::u16string BreakpointStylesheet(const CArdvaneExtension& player, int width);

}  // namespace tunedock::output
