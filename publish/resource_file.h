// The module's resources written out as files of the published site.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace tunedock {

// What writing a resource did: the path it wrote and how many bytes, or the
// file error. No path when the module has no such resource.
struct ResourceWrite {
    std::u16string path;
    std::uint64_t bytes = 0;
    std::error_code error;
};

// Writes the resource of the given type and name byte for byte into the
// folder, under the name lower-cased, through a temporary file renamed over
// an old one (made durable by a later sync of the file system).
ResourceWrite WriteResource(std::u16string_view name, std::u16string_view type, std::u16string_view folder);

// WriteResource as an answer: 1 when written or when the module has no such
// resource, 0 on a file error.
int WriteResourceFile(std::u16string_view name, std::u16string_view type, std::u16string_view folder);

}  // namespace tunedock
