// The analysis of a publish's local files, on every core. Threads start and
// end inside the call; the observer hears of each file on the calling thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/analysis_cache.h"
#include "analysis/audio_decoder.h"
#include "analysis/cached_analysis.h"

namespace tunedock::analysis {

class AnalysisObserver {
public:
    virtual ~AnalysisObserver() = default;
    // Once per file as it finishes (not in the list's order); `done` counts it.
    virtual void FileFinished(const FileAnalysis& file, std::size_t done, std::size_t total) = 0;
};

struct BatchOptions {
    const AudioDecoder* decoder = nullptr;  // null: FFmpeg
    const AnalysisCache* cache = nullptr;   // null: every file decoded, nothing kept
    unsigned workers = 0;                   // 0: one per core
};

// One result per path, in the paths' order. The paths are distinct local
// files; identities, when given, hold each one's as the caller just found it
// (IdentifyFile), so that the cache is asked without another look.
std::vector<FileAnalysis> AnalyseFiles(const std::vector<std::string>& paths, const BatchOptions& options,
                                       AnalysisObserver* observer,
                                       const std::vector<FileIdentity>* identities = nullptr);

struct BatchCounts {
    std::size_t analysed = 0;
    std::size_t fromCache = 0;
    std::size_t failed = 0;
};
BatchCounts CountOutcomes(const std::vector<FileAnalysis>& files);

}  // namespace tunedock::analysis
