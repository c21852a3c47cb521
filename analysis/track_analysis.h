// What one listen to a track gives: its length, the outline of its waveform
// and its loudness, as the published page uses them.
#pragma once

#include <array>
#include <cstdint>

namespace tunedock::analysis {

// Raised whenever what the numbers mean or how they are stored changes, so
// that results kept from an older analysis are never read as new ones.
inline constexpr std::uint32_t kAnalysisVersion = 1;

// The waveform is this many equal slices of the track.
inline constexpr std::size_t kPeakCount = 1024;
// Tracks longer than this are not analysed (decoding stops once it is known).
inline constexpr double kLongestSeconds = 6.0 * 3600.0;

// Peak bytes are dBFS on an absolute scale, so that a quiet track draws lower
// than a loud one: 255 is full scale (0 dBFS) or above, each step down is
// kPeakFloorDb / 255 dB quieter, and 0 is digital silence or anything at or
// below kPeakFloorDb.
inline constexpr double kPeakFloorDb = -48.0;

struct TrackAnalysis {
    double seconds = 0;  // decoded frames over the sample rate
    // EBU R 128 integrated loudness in LUFS; minus infinity when every block
    // is gated away (silence, or under 400 ms of sound).
    double integratedLufs = 0;
    // The highest true peak of any channel in dBTP; minus infinity for silence.
    double truePeakDbtp = 0;
    // The largest absolute sample over all channels of each slice, scaled as above.
    std::array<std::uint8_t, kPeakCount> peaks{};

    bool operator==(const TrackAnalysis&) const = default;
};

}  // namespace tunedock::analysis
