// Even loudness across a playlist, and the two numbers the markup carries
// for each analysed track.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "analysis/track_analysis.h"

namespace tunedock::analysis {

// The loudness targets a designer may choose, in LUFS (or none: "off").
inline constexpr std::array<double, 4> kLoudnessTargets = {-14.0, -16.0, -18.0, -23.0};
// No track is raised past this true peak.
inline constexpr double kTruePeakCeilingDbtp = -1.0;
// Beyond this either way there is nothing left to level (the loudness gate
// itself stops at -70 LUFS); it keeps the markup's number short.
inline constexpr double kLargestGainDb = 60.0;

// min(target − integrated loudness, ceiling − true peak), within
// ±kLargestGainDb; none without a target or for a track with no measurable
// loudness (silence).
std::optional<double> TrackGainDb(const TrackAnalysis& analysis, std::optional<double> targetLufs);

// The markup's numbers: seconds and decibels with one decimal ("238.4",
// "-3.2"), whatever the C locale; at most these many characters.
inline constexpr std::size_t kLongestDurationText = 7;  // "21600.0"
inline constexpr std::size_t kLongestGainText = 5;      // "-60.0"
std::string DurationText(double seconds);
std::string GainText(double db);

}  // namespace tunedock::analysis
