// One pass over a track's decoded sound: its length, its waveform's peaks,
// its loudness and true peak, or the reason there are none.
#pragma once

#include <optional>
#include <string>

#include "analysis/audio_decoder.h"
#include "analysis/track_analysis.h"

namespace tunedock::analysis {

struct AnalysisResult {
    std::optional<TrackAnalysis> analysis;
    std::string failure;  // why there is no analysis
};

// Reads the stream to its end, or stops as soon as it is known to be longer
// than kLongestSeconds (before the first block when the container says so).
AnalysisResult AnalyseStream(AudioStream& stream);
AnalysisResult AnalyseFile(const std::string& path, const AudioDecoder& decoder);

}  // namespace tunedock::analysis
