// The picture a folder holds for its untagged files: cover, folder or front,
// as .jpg, .jpeg or .png, in any case.
#pragma once

#include <map>
#include <string>

namespace tunedock::import {

class FolderCovers {
public:
    // The folder's picture as a path, or empty; each folder is looked at once.
    const std::string& For(const std::string& folder);

private:
    std::map<std::string, std::string> m_found;
};

}  // namespace tunedock::import
