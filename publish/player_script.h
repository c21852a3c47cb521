// The player script as the published site holds it.
#pragma once

#include <string_view>

namespace tunedock {

// Its file name beside the page, and its resource name in the module.
inline constexpr std::u16string_view kPlayerScriptFileName = u"tunedock.min.js";
// A file name whose type is the script's, for asking the rules where scripts go.
inline constexpr const char16_t* kScriptRuleProbe = u"x.js";

}  // namespace tunedock
