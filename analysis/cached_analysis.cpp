/*
 * Looks for an analysis in the cheapest place first: the entry for the path and identity, then the
 * entry for the content hash, then a decode. What a later step finds is written back for the
 * earlier ones, so the next run can stop sooner. RecallFromCache is the first step alone.
 */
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

FileAnalysis Kept(const std::string& path, const TrackAnalysis& analysis) {
    return {path, Outcome::kFromCache, analysis, {}};
}

}  // namespace

FileAnalysis AnalyseThroughCache(const std::string& path, const AudioDecoder& decoder, const AnalysisCache* cache) {
    if (!cache) return Decoded(path, decoder);
    RegularFile file;
    std::string reason;
    if (!file.Open(path, reason)) return {path, Outcome::kFailed, std::nullopt, std::move(reason)};
    // A file seen before in this very state needs no reading to find its analysis.
    const FileIdentity& identity = file.Identity();
    const std::optional<FileEntry> known = cache->LoadFile(path, identity);
    if (known && known->analysis) return Kept(path, *known->analysis);
    // A key-only entry for this same identity still spares the hashing.
    ContentKey key = known ? known->key : ContentKey{};
    if (!known && !HashContent(file, key, reason)) return {path, Outcome::kFailed, std::nullopt, std::move(reason)};
    if (std::optional<TrackAnalysis> kept = cache->Load(key)) {
        // A renamed or touched file gets here, with a new identity but known content; this entry
        // saves hashing it next time. The result is ignored, as a failed write costs only time.
        cache->StoreFile(path, identity, key, *kept);
        return Kept(path, *kept);
    }
    // Only a file with an analysis is named, so a failure leaves nothing behind.
    FileAnalysis fresh = Decoded(path, decoder);
    // The content entry goes first, and the file entry is written only if that succeeded.
    if (fresh.analysis && cache->Store(key, *fresh.analysis)) cache->StoreFile(path, identity, key, *fresh.analysis);
    return fresh;
}

std::optional<FileAnalysis> RecallFromCache(const std::string& path, const FileIdentity& identity,
                                            const AnalysisCache& cache) {
    const std::optional<FileEntry> known = cache.LoadFile(path, identity);
    if (!known || !known->analysis) return std::nullopt;
    return Kept(path, *known->analysis);
}

}  // namespace tunedock::analysis
