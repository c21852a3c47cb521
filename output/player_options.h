// Player options kept in the breakpoint map under keys that no breakpoint
// number can produce, so the stored layout of a project never changes.
#pragma once

#include <tunedock/extension.h>

namespace tunedock {

// Whether the published player keeps each visitor's place in the browser:
// on unless the map says "0", so projects written before the switch stay on.
bool RemembersVisitorPlace(const CArdvaneExtension& player);

}  // namespace tunedock
