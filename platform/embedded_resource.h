// The table that the build generates from the resource manifest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tunedock {

struct EmbeddedResource {
    const char* type;
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace tunedock
