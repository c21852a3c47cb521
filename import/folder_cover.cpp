#include "import/folder_cover.h"

#include <filesystem>
#include <string_view>

#include "platform/text.h"

namespace tunedock::import {
namespace {

namespace fs = std::filesystem;

// Most wanted first.
const std::string_view kCoverStems[] = {"cover", "folder", "front"};
const std::string_view kCoverExtensions[] = {".jpg", ".jpeg", ".png"};

// The rank of a file name among the wanted ones; -1 when it is none of them.
int CoverRank(const std::u16string& name) {
    int rank = 0;
    for (std::string_view stem : kCoverStems)
        for (std::string_view extension : kCoverExtensions) {
            if (EqualsNoCase(name, FromAscii(std::string(stem) + std::string(extension)))) return rank;
            ++rank;
        }
    return -1;
}

std::string FindCover(const std::string& folder) {
    std::string best;
    int bestRank = -1;
    std::error_code failure;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        int rank = CoverRank(FromUtf8(it->path().filename().string()));
        // Ties ("Cover.jpg" and "cover.JPG") go to the smaller name, so every run agrees.
        if (rank >= 0 && (bestRank < 0 || rank < bestRank || (rank == bestRank && it->path().string() < best))) {
            best = it->path().string();
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace

const std::string& FolderCovers::For(const std::string& folder) {
    auto found = m_found.find(folder);
    if (found == m_found.end()) found = m_found.emplace(folder, FindCover(folder)).first;
    return found->second;
}

}  // namespace tunedock::import
