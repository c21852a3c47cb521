/*
 * Works out a track's levelling gain from its loudness and true peak, and formats durations and
 * gains as bounded text with one decimal.
 */
#include "analysis/track_gain.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tunedock::analysis {
namespace {

std::string OneDecimal(double value) {
    // Rounded first, so that a value that rounds to nothing reads "0.0", never "-0.0".
    double tenths = std::round(value * 10.0);
    if (tenths == 0) tenths = 0;
    char text[32];
    // to_chars writes no terminator, so the string is built from the end pointer.
    auto written = std::to_chars(std::begin(text), std::end(text), tenths / 10.0, std::chars_format::fixed, 1);
    return std::string(text, written.ptr);
}

}  // namespace

std::optional<double> TrackGainDb(const TrackAnalysis& analysis, std::optional<double> targetLufs) {
    if (!targetLufs || !std::isfinite(analysis.integratedLufs)) return std::nullopt;
    // For a target of -14, loudness of -20 and true peak of -3, the peak limits the gain to 2 dB
    // rather than 6.
    const double gain = std::min(*targetLufs - analysis.integratedLufs, kTruePeakCeilingDbtp - analysis.truePeakDbtp);
    return std::clamp(gain, -kLargestGainDb, kLargestGainDb);
}

std::string DurationText(double seconds) {
    // NaN is handled first because clamp would let it through.
    return OneDecimal(std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, kLongestSeconds));
}

std::string GainText(double db) {
    return OneDecimal(std::isnan(db) ? 0.0 : std::clamp(db, -kLargestGainDb, kLargestGainDb));
}

}  // namespace tunedock::analysis
