// The small file beside a published track that its page fetches when the
// track becomes the current one, to draw the waveform.
//
// What the player script expects of it (kPeaksFileBytes bytes in all):
//   bytes 0-3  "TDPK"
//   byte  4    the format's version, 1
//   byte  5    the scale's floor in dB below full scale, 48
//   bytes 6-7  the number of peaks, little-endian: 1024
//   then one byte per equal slice of the track, first to last: the loudest
//   sample of that slice, 0 for silence (or sound at the floor or below),
//   255 for full scale; byte v stands for -floor × (1 - v / 255) dBFS, so
//   v / 255 drawn as a height gives a waveform in decibels.
// A reader takes anything else (another magic, version, count or size) as
// no waveform at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/track_analysis.h"

namespace tunedock::analysis {

inline constexpr std::size_t kPeaksFileHeaderBytes = 8;
inline constexpr std::size_t kPeaksFileBytes = kPeaksFileHeaderBytes + kPeakCount;

std::vector<std::uint8_t> PeaksFileBytes(const TrackAnalysis& analysis);
// What follows a published media file's name to name its peaks file.
inline constexpr std::string_view kPeaksFileSuffix = ".peaks";
// The peaks file's name beside a published media file: "song.mp3.peaks".
std::string PeaksFileName(std::string_view mediaFileName);

}  // namespace tunedock::analysis
