/*
 * Appends the embedded stylesheet, converted from UTF-8, to the caller's string, which stays as it
 * was when the resource is not found.
 */
#include "output/stylesheet_rules.h"

#include <optional>

#include "platform/resources.h"
#include "platform/text.h"

namespace tunedock {

void AppendFixedRules(std::u16string& css) {
    std::optional<ResourceBytes> rules = FindModuleResource(kStylesheetResource, kFixedRulesName);
    if (!rules) return;
    css += FromUtf8(std::string_view(reinterpret_cast<const char*>(rules->data()), rules->size()));
}

}  // namespace tunedock
