/*
 * Writes and reads the numbers of an entry by shifting single bytes, which gives the same
 * little-endian layout on a machine of either byte order. The figures are three doubles followed
 * by the peaks, and reading them back includes a check of their ranges.
 */
#include "analysis/entry_bytes.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tunedock::analysis {
namespace {

double GetDouble(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::bit_cast<double>(GetUnsigned(bytes, at, 8));
}

// Minus infinity stands for silence; NaN and plus infinity are refused.
bool FiniteOrSilent(double value) { return std::isfinite(value) || value == -HUGE_VAL; }

}  // namespace

void PutUnsigned(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
    // The value 0x0102 with size 4 becomes 02 01 00 00.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    // Widened before the shift, since a byte promoted to int could not be shifted by 32 or more.
    for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
}

void PutFigures(std::vector<std::uint8_t>& bytes, const TrackAnalysis& analysis) {
    for (double value : {analysis.seconds, analysis.integratedLufs, analysis.truePeakDbtp})
        PutUnsigned(bytes, std::bit_cast<std::uint64_t>(value), 8);
    bytes.insert(bytes.end(), analysis.peaks.begin(), analysis.peaks.end());
}

std::optional<TrackAnalysis> GetFigures(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < at + kFigureBytes) return std::nullopt;
    TrackAnalysis analysis;
    analysis.seconds = GetDouble(bytes, at);
    analysis.integratedLufs = GetDouble(bytes, at + 8);
    analysis.truePeakDbtp = GetDouble(bytes, at + 16);
    // Put as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(analysis.seconds > 0 && analysis.seconds <= kLongestSeconds)) return std::nullopt;
    if (!FiniteOrSilent(analysis.integratedLufs) || !FiniteOrSilent(analysis.truePeakDbtp)) return std::nullopt;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 24), kPeakCount, analysis.peaks.begin());
    return analysis;
}

}  // namespace tunedock::analysis
