// The player stylesheet's fixed rules: the same for every player, they lay
// out the markup through the custom properties of the opening rule.
#pragma once

#include <string>

namespace tunedock {

// Appends the fixed rules, the media blocks (hover, reduced motion, medium
// and narrow screens) last.
void AppendFixedRules(std::u16string& css);

}  // namespace tunedock
