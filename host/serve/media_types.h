// The Content-Type of a file a site holds, by its extension.
#pragma once

#include <string_view>

namespace tunedock::host {

// Extensions compare without regard to case; unknown ones are
// application/octet-stream.
const char* MediaTypeOf(std::string_view fileName);

}  // namespace tunedock::host
