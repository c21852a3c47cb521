// The module's resources written out as files of the published site.
#pragma once

#include <string_view>

namespace tunedock {

// Writes the resource of the given type and name byte for byte into the
// folder, under the name lower-cased, through a temporary file renamed over
// an old one. 1 when written or when the module has no such resource, 0 on
// a file error.
int WriteResourceFile(std::u16string_view name, std::u16string_view type, std::u16string_view folder);

}  // namespace tunedock
