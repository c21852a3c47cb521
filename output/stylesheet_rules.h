// The player stylesheet's fixed rules: the same for every player, they lay
// out the markup through the custom properties of the opening rule. Their one
// home is output/web/player.css; the module embeds its published form.
#pragma once

#include <string>
#include <string_view>

namespace tunedock {

// The resource that holds the published fixed rules.
inline constexpr std::string_view kStylesheetResource = "CSS";
inline constexpr std::string_view kFixedRulesName = "PLAYER.CSS";

// Appends the fixed rules, the media blocks (hover, reduced motion, medium
// and narrow screens) last.
void AppendFixedRules(std::u16string& css);

}  // namespace tunedock
