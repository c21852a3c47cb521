// One local file's analysis, taken from the cache when its content is known.
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis_cache.h"
#include "analysis/audio_decoder.h"
#include "analysis/track_analysis.h"

namespace tunedock::analysis {

enum class Outcome { kAnalysed, kFromCache, kFailed };

struct FileAnalysis {
    std::string path;
    Outcome outcome = Outcome::kFailed;
    std::optional<TrackAnalysis> analysis;  // unless kFailed
    std::string failure;                    // why, when kFailed
};

// Without a cache the file is decoded and nothing is hashed. Only a regular
// file is read; a fresh analysis is stored whether or not storing succeeds.
FileAnalysis AnalyseThroughCache(const std::string& path, const AudioDecoder& decoder, const AnalysisCache* cache);

// The analysis the cache holds for this path in this state (as the caller
// just found it), with one read of the cache, the file itself never opened;
// none when AnalyseThroughCache has more to do (the file changed, is new to
// the cache, or has only a key-only entry).
std::optional<FileAnalysis> RecallFromCache(const std::string& path, const FileIdentity& identity,
                                            const AnalysisCache& cache);

}  // namespace tunedock::analysis
