#include "analysis/cached_analysis.h"

#include "analysis/analyser.h"
#include "analysis/content_key.h"
#include "analysis/regular_file.h"

namespace tunedock::analysis {
namespace {

FileAnalysis Decoded(const std::string& path, const AudioDecoder& decoder) {
    AnalysisResult result = AnalyseFile(path, decoder);
    if (!result.analysis) return {path, Outcome::kFailed, std::nullopt, std::move(result.failure)};
    return {path, Outcome::kAnalysed, result.analysis, {}};
}

}  // namespace

FileAnalysis AnalyseThroughCache(const std::string& path, const AudioDecoder& decoder, const AnalysisCache* cache) {
    if (!cache) return Decoded(path, decoder);
    RegularFile file;
    std::string reason;
    if (!file.Open(path, reason)) return {path, Outcome::kFailed, std::nullopt, std::move(reason)};
    // A file seen before in this very state needs no reading to find its entry.
    const std::optional<ContentKey> known = cache->LoadKey(path, file.Identity());
    ContentKey key = known.value_or(ContentKey{});
    if (!known && !HashContent(file, key, reason)) return {path, Outcome::kFailed, std::nullopt, std::move(reason)};
    // Only a file with an analysis is named, so a failure leaves nothing behind.
    auto remember = [&] {
        if (!known) cache->StoreKey(path, file.Identity(), key);
    };
    if (std::optional<TrackAnalysis> kept = cache->Load(key)) {
        remember();
        return {path, Outcome::kFromCache, kept, {}};
    }
    FileAnalysis fresh = Decoded(path, decoder);
    if (fresh.analysis && cache->Store(key, *fresh.analysis)) remember();
    return fresh;
}

}  // namespace tunedock::analysis
