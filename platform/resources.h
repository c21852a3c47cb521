// The module's own resources (bitmaps, dialog templates, the player script),
// embedded at build time and found by type and name, as a Windows module
// finds what its resource script bound into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tunedock {

using ResourceBytes = std::span<const std::uint8_t>;

// Resource types as the resource script names them.
inline constexpr std::string_view kBitmapResource = "BITMAP";
inline constexpr std::string_view kDialogResource = "DIALOG";
inline constexpr std::string_view kScriptResource = "JS";

// Numeric resources are named "#" and the number.
std::string ResourceId(int id);

// Where resources come from; tests replace it to see a module without one.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // Names and types compare without regard to case, as on Windows.
    virtual std::optional<ResourceBytes> Find(std::string_view type, std::string_view name) const = 0;
};

const ResourceSource& ModuleResources();
// Null puts the embedded resources back.
void ReplaceModuleResources(const ResourceSource* source);

inline std::optional<ResourceBytes> FindModuleResource(std::string_view type, std::string_view name) {
    return ModuleResources().Find(type, name);
}

}  // namespace tunedock
