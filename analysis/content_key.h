// What names a file's analysis in the cache: a hash of its whole content, so
// a renamed, moved or touched file keeps its entry and a changed one does not.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/regular_file.h"

namespace tunedock::analysis {

struct ContentKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const ContentKey&) const = default;
    // 32 lower-case hexadecimal digits.
    std::string Hex() const;
};

// XXH3-128 over the file's bytes, seeded with kAnalysisVersion so that a new
// analysis never meets an old one's results. False and a reason on a read error.
bool HashContent(const RegularFile& file, ContentKey& key, std::string& reason);

}  // namespace tunedock::analysis
