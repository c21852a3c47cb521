// What this process has already heard: each local file's analysis, kept for
// as long as the file keeps its identity (device, inode, size, modification
// and change times), so that the markup, the copied files and the asset list
// of one publish decode each file at most once between them, and a file that
// changes is heard again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/batch_analysis.h"
#include "analysis/regular_file.h"

namespace tunedock::analysis {

using SharedAnalysis = std::shared_ptr<const FileAnalysis>;

class AnalysisMemo {
public:
    // Beyond this many entries, those the latest call did not use are dropped.
    static constexpr std::size_t kDefaultLimit = 20000;
    explicit AnalysisMemo(std::size_t limit = kDefaultLimit) : m_limit(limit) {}

    // One result per path, in the paths' order: null for a path that names
    // no regular file (the copy reports those), else the remembered result
    // while the file is unchanged, or a new one from AnalyseFiles (failures
    // included, so a file that does not decode is tried once). The observer
    // hears of every file with a result, remembered ones first, as
    // kFromCache (or kFailed).
    std::vector<SharedAnalysis> Analyse(const std::vector<std::string>& paths, const BatchOptions& options,
                                        AnalysisObserver* observer);

    // The remembered result of a file without analysing anything: kNoFile
    // when the path names no regular file, kUnknown when it is new or changed.
    // A file the latest Analyse checked is taken as it found it, without a
    // look at the disk: a host asking for each track's asset name after the
    // markup pays one look per file, not one per track.
    enum class Lookup { kRemembered, kNoFile, kUnknown };
    Lookup Find(const std::string& path, SharedAnalysis& result) const;

    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        FileIdentity identity;
        SharedAnalysis result;
        std::uint64_t checkedBy = 0;  // the Analyse call that last saw the file so
    };

    void Prune(const std::vector<std::string>& used);

    std::size_t m_limit;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_calls = 0;  // of Analyse
};

// The memo every player of this process shares (they are all called on the
// host's one thread).
AnalysisMemo& ProcessMemo();

}  // namespace tunedock::analysis
