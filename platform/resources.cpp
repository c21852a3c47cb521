/*
 * Finds resources by a linear, case-blind search of the embedded table, behind a source that can
 * be swapped. Lookups go through ModuleResources to whatever g_source points at, which is the
 * embedded table until ReplaceModuleResources changes it.
 */
#include "platform/resources.h"

#include <algorithm>
#include <cctype>

#include "platform/embedded_resource.h"

namespace tunedock {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values other than EOF, so plain chars are made
               // unsigned first.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

class EmbeddedResources final : public ResourceSource {
public:
    std::optional<ResourceBytes> Find(std::string_view type, std::string_view name) const override {
        for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
            const EmbeddedResource& resource = kEmbeddedResources[i];
            if (SameNoCase(resource.type, type) && SameNoCase(resource.name, name))
                return ResourceBytes(resource.data, resource.size);
        }
        return std::nullopt;
    }
};

const EmbeddedResources kEmbedded;
// Borrowed, not owned: a replacement has to stay alive until it is swapped out.
const ResourceSource* g_source = &kEmbedded;

}  // namespace

std::string ResourceId(int id) { return "#" + std::to_string(id); }

const ResourceSource& ModuleResources() { return *g_source; }

void ReplaceModuleResources(const ResourceSource* source) { g_source = source ? source : &kEmbedded; }

}  // namespace tunedock
