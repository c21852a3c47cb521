// Analyses kept between publishes, one small file per content key, so that a
// republish of unchanged files decodes nothing. The cache only ever saves
// time: an entry that cannot be read or proved intact is a miss (and is
// rewritten), and a cache that cannot be written costs only the speed-up.
#pragma once

#include <optional>
#include <string>

#include "analysis/content_key.h"
#include "analysis/file_entry.h"
#include "analysis/regular_file.h"
#include "analysis/track_analysis.h"

namespace tunedock::analysis {

class AnalysisCache {
public:
    // The folder that holds the entries; made when the first one is stored.
    explicit AnalysisCache(std::string folder) : m_folder(std::move(folder)) {}

    std::optional<TrackAnalysis> Load(const ContentKey& key) const;
    // Written through a temporary file renamed over the entry, so a reader
    // sees the old entry or the new one. False when it cannot be written.
    bool Store(const ContentKey& key, const TrackAnalysis& analysis) const;

    // What an earlier look found for this path in this state: the content
    // key and, unless the entry is of the earlier key-only layout, the
    // analysis; none when there is no intact entry for it (the file is
    // hashed then).
    std::optional<FileEntry> LoadFile(const std::string& path, const FileIdentity& identity) const;
    bool StoreFile(const std::string& path, const FileIdentity& identity, const ContentKey& key,
                   const TrackAnalysis& analysis) const;

    const std::string& Folder() const { return m_folder; }
    std::string EntryPath(const ContentKey& key) const;

private:
    std::string m_folder;
};

// The per-user cache folder: "$XDG_CACHE_HOME/tunedock/analysis" when that
// variable holds an absolute path, else "$HOME/.cache/tunedock/analysis";
// empty (no cache) when neither is usable.
std::string CacheFolderFor(const char* xdgCacheHome, const char* home);
// The same, from this process's environment.
std::string DefaultCacheFolder();

}  // namespace tunedock::analysis
