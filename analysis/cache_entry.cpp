/*
 * Turns an analysis and its content key into a fixed-size record with a checksum, and back.
 * Encoding appends the fields in order while decoding reads them at fixed offsets, so the two must
 * change together.
 */
#include "analysis/cache_entry.h"

#include <xxhash.h>

#include <algorithm>

#include "analysis/entry_bytes.h"

namespace tunedock::analysis {
namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'D', 'A', 'C'};
constexpr std::size_t kFiguresAt = 24;
constexpr std::size_t kChecksumAt = kFiguresAt + kFigureBytes;

}  // namespace

std::vector<std::uint8_t> EncodeCacheEntry(const ContentKey& key, const TrackAnalysis& analysis) {
    std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    bytes.reserve(kCacheEntryBytes);
    PutUnsigned(bytes, kAnalysisVersion, 4);
    PutUnsigned(bytes, key.high, 8);
    PutUnsigned(bytes, key.low, 8);
    PutFigures(bytes, analysis);
    // The hash is computed before its own bytes are appended, so it covers just what precedes it,
    // as the decoder expects.
    PutUnsigned(bytes, XXH64(bytes.data(), bytes.size(), 0), 8);
    return bytes;
}

std::optional<TrackAnalysis> DecodeCacheEntry(std::span<const std::uint8_t> bytes, const ContentKey& key) {
    // The size comes first because the reads below do no bounds checks of their own.
    if (bytes.size() != kCacheEntryBytes || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return std::nullopt;
    if (GetUnsigned(bytes, 4, 4) != kAnalysisVersion) return std::nullopt;
    if (GetUnsigned(bytes, 8, 8) != key.high || GetUnsigned(bytes, 16, 8) != key.low) return std::nullopt;
    if (GetUnsigned(bytes, kChecksumAt, 8) != XXH64(bytes.data(), kChecksumAt, 0)) return std::nullopt;
    return GetFigures(bytes, kFiguresAt);
}

}  // namespace tunedock::analysis
