/*
 * Folds incoming samples into one open bin, moves it to the store when full and halves the store
 * whenever that reaches capacity, so memory stays bounded however long the track runs. Add may be
 * called repeatedly with pieces of any length, since the open bin carries over between calls.
 * Slices works on a copy and can be read between calls; PeakByte then scales one amplitude.
 */
#include "analysis/peak_bins.h"

#include <algorithm>
#include <cmath>

namespace tunedock::analysis {
namespace {

// NaN compares false and so never becomes a peak.
float LoudestOf(const float* samples, std::size_t count) {
    float loudest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float level = std::fabs(samples[i]);
        loudest = level > loudest ? level : loudest;
    }
    return loudest;
}

}  // namespace

// Rounded down to an even count of at least 2, so that bins pair off without a remainder: 5 gives
// 4, and 0 gives 2.
PeakBins::PeakBins(std::size_t bins) : m_capacity(std::max<std::size_t>(2, bins & ~std::size_t{1})) {
    m_bins.reserve(m_capacity);
}

void PeakBins::Add(std::span<const float> samples, std::size_t channels) {
    if (channels == 0) return;
    const std::uint64_t frames = samples.size() / channels;
    std::uint64_t at = 0;
    while (at < frames) {
        // A run stops at the open bin's end, so a bin never holds more than m_binFrames frames.
        std::uint64_t run = std::min(frames - at, m_binFrames - m_openFrames);
        m_openPeak = std::max(m_openPeak, LoudestOf(samples.data() + at * channels, run * channels));
        m_openFrames += run;
        at += run;
        if (m_openFrames == m_binFrames) CloseBin();
    }
    m_frames += frames;
}

void PeakBins::CloseBin() {
    m_bins.push_back(m_openPeak);
    m_openPeak = 0;
    m_openFrames = 0;
    if (m_bins.size() < m_capacity) return;
    // Merging in place works because each write lands at or before the pair it reads: {1, 5, 2, 3}
    // becomes {5, 3}.
    for (std::size_t i = 0; i < m_capacity / 2; ++i) m_bins[i] = std::max(m_bins[2 * i], m_bins[2 * i + 1]);
    m_bins.resize(m_capacity / 2);
    m_binFrames *= 2;
}

std::array<float, kPeakCount> PeakBins::Slices() const {
    std::array<float, kPeakCount> slices{};
    if (m_frames == 0) return slices;
    std::vector<float> bins = m_bins;
    if (m_openFrames > 0) bins.push_back(m_openPeak);
    for (std::size_t i = 0; i < kPeakCount; ++i) {
        // With 2560 frames, slice 1 starts at 2 and ends before 5.
        const std::uint64_t start = i * m_frames / kPeakCount;
        // A track shorter than kPeakCount frames repeats a frame over slices.
        const std::uint64_t end = std::max((i + 1) * m_frames / kPeakCount, start + 1);
        const std::size_t first = static_cast<std::size_t>(start / m_binFrames);
        const std::size_t last = std::min(static_cast<std::size_t>((end - 1) / m_binFrames), bins.size() - 1);
        slices[i] = *std::max_element(bins.begin() + static_cast<std::ptrdiff_t>(first),
                                      bins.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    return slices;
}

std::uint8_t PeakByte(float amplitude) {
    // Written as a negation so that NaN also gives 0.
    if (!(amplitude > 0)) return 0;
    const double db = 20.0 * std::log10(static_cast<double>(amplitude));
    // An amplitude of 0.25 is about -12.04 dB, which gives 191.
    const double steps = std::round(255.0 * (1.0 - db / kPeakFloorDb));
    return static_cast<std::uint8_t>(std::clamp(steps, 0.0, 255.0));
}

}  // namespace tunedock::analysis
