// One analysis as the cache keeps it. Entries are outside bytes: a reader
// trusts nothing that its checks do not prove.
//
// Layout (integers and IEEE doubles little-endian):
//   0     4  "TDAC"
//   4     4  kAnalysisVersion
//   8    16  the content key, high half then low half
//   24 1048  the figures (entry_bytes.h)
//   1072  8  XXH64 of the bytes before it
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/content_key.h"
#include "analysis/entry_bytes.h"
#include "analysis/track_analysis.h"

namespace tunedock::analysis {

inline constexpr std::size_t kCacheEntryBytes = 24 + kFigureBytes + 8;

std::vector<std::uint8_t> EncodeCacheEntry(const ContentKey& key, const TrackAnalysis& analysis);
// None unless the bytes are a whole, intact entry of this version for this key.
std::optional<TrackAnalysis> DecodeCacheEntry(std::span<const std::uint8_t> bytes, const ContentKey& key);

}  // namespace tunedock::analysis
