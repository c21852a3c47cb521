// The player's own slots: storing, defaults, the logo, breakpoint records and
// the listing of its settings, answered by the core.
#include <tunedock/extension.h>

#include "core/player_core.h"

void CArdvaneExtension::Serialize(CArchive& archive) { tunedock::core::SerializePlayer(*this, archive); }

void CArdvaneExtension::SetDefaults() { tunedock::core::SetDefaults(*this); }

void CArdvaneExtension::LoadLogo() { tunedock::core::LoadLogo(*this); }

void CArdvaneExtension::StoreBreakpointData() { tunedock::core::StoreBreakpointData(*this); }

void CArdvaneExtension::LoadBreakpointData(int breakpoint, int /*other*/) {
    tunedock::core::LoadBreakpointData(*this, breakpoint);
}

void CArdvaneExtension::ListSettings(StringArray& labels, StringArray& values) const {
    tunedock::core::ListSettings(*this, labels, values);
}
