// Arbitrary bytes as a cache entry: read as they are (the key taken from
// them, so the checks past the key run), then with their checksum made
// right, so that the figures' own checks run too. An entry that is accepted
// must write back as exactly the bytes it was read from.
#include <xxhash.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/cache_entry.h"

namespace {

tunedock::analysis::ContentKey KeyIn(const std::vector<std::uint8_t>& bytes) {
    tunedock::analysis::ContentKey key;
    for (std::size_t i = 0; i < 8 && 16 + i < bytes.size(); ++i) {
        key.high |= std::uint64_t{bytes[8 + i]} << (8 * i);
        key.low |= std::uint64_t{bytes[16 + i]} << (8 * i);
    }
    return key;
}

void Check(const std::vector<std::uint8_t>& bytes) {
    using namespace tunedock::analysis;
    const ContentKey key = KeyIn(bytes);
    std::optional<TrackAnalysis> analysis = DecodeCacheEntry(bytes, key);
    if (analysis && EncodeCacheEntry(key, *analysis) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tunedock::analysis::kCacheEntryBytes;
    std::vector<std::uint8_t> bytes(data, data + size);
    Check(bytes);
    if (bytes.size() != kCacheEntryBytes) return 0;
    const std::uint64_t checksum = XXH64(bytes.data(), kCacheEntryBytes - 8, 0);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[kCacheEntryBytes - 8 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    Check(bytes);
    return 0;
}
