// What the player is by itself, as plain functions of the player: its
// defaults and logo, its stored bytes, its breakpoint records and the listing
// of its settings. The class's slots are one call into these.
#pragma once

#include <tunedock/extension.h>

namespace tunedock::core {

// The settings table's defaults, then the sample playlist, recorded for the
// current breakpoint.
void SetDefaults(CArdvaneExtension& player);

// The logo bitmap from the module's resources into the player's image list.
void LoadLogo(CArdvaneExtension& player);

// Stores into or loads from the archive, by its direction.
void SerializePlayer(CArdvaneExtension& player, CArchive& archive);

// The five breakpoint sizes as the record of the current breakpoint.
void StoreBreakpointData(CArdvaneExtension& player);
// Makes breakpoint current and takes the sizes its record holds.
void LoadBreakpointData(CArdvaneExtension& player, int breakpoint);

// Every setting's label and its value in words, in the settings table's order.
void ListSettings(const CArdvaneExtension& player, StringArray& labels, StringArray& values);

}  // namespace tunedock::core
