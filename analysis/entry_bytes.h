// What the cache's two kinds of entry share: little-endian fields and the
// figures of one analysis, so that both lay them out and check them alike.
//
// The figures (IEEE doubles little-endian), kFigureBytes in all:
//   0     8  seconds        (0 < seconds <= kLongestSeconds)
//   8     8  integrated LUFS (finite, or minus infinity)
//   16    8  true peak dBTP  (finite, or minus infinity)
//   24 1024  the peaks
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/track_analysis.h"

namespace tunedock::analysis {

inline constexpr std::size_t kFigureBytes = 24 + kPeakCount;

void PutUnsigned(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size);
std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes, std::size_t at, int size);

void PutFigures(std::vector<std::uint8_t>& bytes, const TrackAnalysis& analysis);
// None unless the kFigureBytes bytes at `at` are figures an analysis can give.
std::optional<TrackAnalysis> GetFigures(std::span<const std::uint8_t> bytes, std::size_t at);

}  // namespace tunedock::analysis
