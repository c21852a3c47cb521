// The player stylesheet's fixed rules: the same for every player, they lay
// out the markup through the custom properties of the opening rule.
#pragma once

#include <string>

namespace tunedock {

// Appends the fixed rules, the last one the narrow-screen media block.
void AppendFixedRules(std::u16string& css);

}  // namespace tunedock
