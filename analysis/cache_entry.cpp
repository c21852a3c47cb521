#include "analysis/cache_entry.h"

#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace tunedock::analysis {
namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'D', 'A', 'C'};
constexpr std::size_t kPeaksAt = 48;
constexpr std::size_t kChecksumAt = kPeaksAt + kPeakCount;

void PutUnsigned(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
}

double GetDouble(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::bit_cast<double>(GetUnsigned(bytes, at, 8));
}

bool FiniteOrSilent(double value) { return std::isfinite(value) || value == -HUGE_VAL; }

}  // namespace

std::vector<std::uint8_t> EncodeCacheEntry(const ContentKey& key, const TrackAnalysis& analysis) {
    std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    bytes.reserve(kCacheEntryBytes);
    PutUnsigned(bytes, kAnalysisVersion, 4);
    PutUnsigned(bytes, key.high, 8);
    PutUnsigned(bytes, key.low, 8);
    for (double value : {analysis.seconds, analysis.integratedLufs, analysis.truePeakDbtp})
        PutUnsigned(bytes, std::bit_cast<std::uint64_t>(value), 8);
    bytes.insert(bytes.end(), analysis.peaks.begin(), analysis.peaks.end());
    PutUnsigned(bytes, XXH64(bytes.data(), bytes.size(), 0), 8);
    return bytes;
}

std::optional<TrackAnalysis> DecodeCacheEntry(std::span<const std::uint8_t> bytes, const ContentKey& key) {
    if (bytes.size() != kCacheEntryBytes || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return std::nullopt;
    if (GetUnsigned(bytes, 4, 4) != kAnalysisVersion) return std::nullopt;
    if (GetUnsigned(bytes, 8, 8) != key.high || GetUnsigned(bytes, 16, 8) != key.low) return std::nullopt;
    if (GetUnsigned(bytes, kChecksumAt, 8) != XXH64(bytes.data(), kChecksumAt, 0)) return std::nullopt;
    TrackAnalysis analysis;
    analysis.seconds = GetDouble(bytes, 24);
    analysis.integratedLufs = GetDouble(bytes, 32);
    analysis.truePeakDbtp = GetDouble(bytes, 40);
    if (!(analysis.seconds > 0 && analysis.seconds <= kLongestSeconds)) return std::nullopt;
    if (!FiniteOrSilent(analysis.integratedLufs) || !FiniteOrSilent(analysis.truePeakDbtp)) return std::nullopt;
    std::copy_n(bytes.begin() + kPeaksAt, kPeakCount, analysis.peaks.begin());
    return analysis;
}

}  // namespace tunedock::analysis
