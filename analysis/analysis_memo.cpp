/*
 * Answers a list of paths from results held in memory, sends only new or changed files to
 * AnalyseFiles and keeps what comes back. A held result counts only while the file's identity on
 * disk still equals the one stored with it. Each Analyse call has a number, stamped on the entries
 * it confirms or writes, and Find skips the disk for entries that bear the latest one.
 */
#include "analysis/analysis_memo.h"

#include <unordered_set>

namespace tunedock::analysis {
namespace {

// Tells the observer of the new results after the remembered ones.
class OffsetObserver : public AnalysisObserver {
public:
    OffsetObserver(AnalysisObserver* observer, std::size_t before, std::size_t total)
        : m_observer(observer), m_before(before), m_total(total) {}
    void FileFinished(const FileAnalysis& file, std::size_t done, std::size_t /*total*/) override {
        // With 3 files remembered and 2 new, AnalyseFiles counts 1 and 2 of 2, and the observer
        // hears 4 and 5 of 5.
        if (m_observer) m_observer->FileFinished(file, m_before + done, m_total);
    }

private:
    AnalysisObserver* m_observer;
    std::size_t m_before;
    std::size_t m_total;
};

void TellRemembered(AnalysisObserver* observer, const FileAnalysis& file, std::size_t done, std::size_t total) {
    if (!observer) return;
    // The held result is shared and const, so the outcome is changed in a copy; the results
    // Analyse returns still say kAnalysed.
    FileAnalysis shown = file;
    if (shown.outcome == Outcome::kAnalysed) shown.outcome = Outcome::kFromCache;
    observer->FileFinished(shown, done, total);
}

}  // namespace

std::vector<SharedAnalysis> AnalysisMemo::Analyse(const std::vector<std::string>& paths, const BatchOptions& options,
                                                  AnalysisObserver* observer) {
    // Raised before anything else, so that stamps from earlier calls stop matching in Find.
    ++m_calls;
    std::vector<SharedAnalysis> results(paths.size());
    std::vector<std::size_t> remembered;
    std::vector<std::size_t> unknown;
    std::vector<FileIdentity> identities(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The slot stays null and the path is left out of the total the observer hears.
        if (!IdentifyFile(paths[i], identities[i])) continue;
        auto entry = m_entries.find(paths[i]);
        if (entry != m_entries.end() && entry->second.identity == identities[i]) {
            entry->second.checkedBy = m_calls;
            results[i] = entry->second.result;
            remembered.push_back(i);
        } else {
            unknown.push_back(i);
        }
    }
    const std::size_t total = remembered.size() + unknown.size();
    for (std::size_t done = 0; done < remembered.size(); ++done)
        TellRemembered(observer, *results[remembered[done]], done + 1, total);
    if (!unknown.empty()) {
        std::vector<std::string> fresh;
        std::vector<FileIdentity> freshIdentities;
        fresh.reserve(unknown.size());
        freshIdentities.reserve(unknown.size());
        for (std::size_t i : unknown) {
            fresh.push_back(paths[i]);
            freshIdentities.push_back(identities[i]);
        }
        OffsetObserver offset(observer, remembered.size(), total);
        std::vector<FileAnalysis> heard = AnalyseFiles(fresh, options, &offset, &freshIdentities);
        for (std::size_t k = 0; k < unknown.size(); ++k) {
            const std::size_t i = unknown[k];
            results[i] = std::make_shared<const FileAnalysis>(std::move(heard[k]));
            // This identity was taken before the decoding, so a file altered meanwhile will not
            // match at the next call and is heard again.
            m_entries[paths[i]] = {identities[i], results[i], m_calls};
        }
    }
    // Entries for this call's paths survive, so the map can stay above the limit when one call
    // names more files than that.
    if (m_entries.size() > m_limit) Prune(paths);
    return results;
}

AnalysisMemo::Lookup AnalysisMemo::Find(const std::string& path, SharedAnalysis& result) const {
    auto entry = m_entries.find(path);
    const bool justChecked = entry != m_entries.end() && entry->second.checkedBy == m_calls;
    FileIdentity identity;
    if (!justChecked && !IdentifyFile(path, identity)) return Lookup::kNoFile;
    // After a just-checked hit the local identity was never filled in, so it must not be compared.
    if (entry == m_entries.end() || !(justChecked || entry->second.identity == identity)) return Lookup::kUnknown;
    result = entry->second.result;
    return Lookup::kRemembered;
}

void AnalysisMemo::Prune(const std::vector<std::string>& used) {
    // The views point into the caller's strings, which outlive this set.
    const std::unordered_set<std::string_view> keep(used.begin(), used.end());
    std::erase_if(m_entries, [&keep](const auto& entry) { return !keep.contains(entry.first); });
}

AnalysisMemo& ProcessMemo() {
    static AnalysisMemo memo;
    return memo;
}

}  // namespace tunedock::analysis
