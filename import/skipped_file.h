// A file or folder that an import passed over, and why, in one line's words.
#pragma once

#include <string>

namespace tunedock::import {

struct SkippedFile {
    std::string path;
    std::string reason;
};

}  // namespace tunedock::import
