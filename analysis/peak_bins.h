// The waveform's peaks gathered in one pass over a track whose length is
// known only at its end: the loudest sample of each bin of a power-of-two
// number of frames, bins merged in pairs (and their width doubled) whenever
// they fill the store, then read out as equal slices of the whole track.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/track_analysis.h"

namespace tunedock::analysis {

class PeakBins {
public:
    // With this many bins a slice spans at least 16 of them once the track
    // fills the store, so a slice's edge is exact to a sixteenth of a slice.
    static constexpr std::size_t kDefaultBins = 32 * kPeakCount;

    explicit PeakBins(std::size_t bins = kDefaultBins);
    // Interleaved samples of `channels` channels, a whole number of frames.
    void Add(std::span<const float> samples, std::size_t channels);
    std::uint64_t Frames() const { return m_frames; }
    // The loudest absolute sample of each of kPeakCount equal slices of the
    // frames so far, a bin that straddles two slices counting in both.
    std::array<float, kPeakCount> Slices() const;

private:
    void CloseBin();

    std::size_t m_capacity;
    std::vector<float> m_bins;
    std::uint64_t m_binFrames = 1;  // frames per bin, a power of two
    std::uint64_t m_frames = 0;
    std::uint64_t m_openFrames = 0;  // in the bin being filled
    float m_openPeak = 0;
};

// A slice's loudest sample as one byte on the scale of kPeakFloorDb.
std::uint8_t PeakByte(float amplitude);

}  // namespace tunedock::analysis
