// What a publish hears while the module listens to the playlist's local
// audio files, as lines on standard error: one per file analysed (dropped
// when quiet), one warning per file that could not be (never dropped), and
// the counts for the summary at the end.
#pragma once

#include <tunedock/extension.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace tunedock::host {

struct AnalysisCounts {
    std::size_t analysed = 0;   // files with an analysis, those from the cache among them
    std::size_t fromCache = 0;  // kept from an earlier publish
    std::size_t failed = 0;     // published without one
};

class AnalysisProgress : public CAnalysisObserver {
public:
    AnalysisProgress(std::ostream& out, bool quiet) : m_out(out), m_quiet(quiet) {}
    AnalysisProgress(const AnalysisProgress&) = delete;
    AnalysisProgress& operator=(const AnalysisProgress&) = delete;

    void FileAnalysed(const char16_t* path, bool fromCache, int number, int total) override;
    void FileNotAnalysed(const char16_t* path, const char16_t* reason, int number, int total) override;

    const AnalysisCounts& Counts() const { return m_counts; }

private:
    std::ostream& m_out;
    bool m_quiet;
    AnalysisCounts m_counts;
};

// "5 files analysed (3 from the cache), 1 not analysed" and a line end;
// nothing when no file was heard.
std::string AnalysisSummaryLine(const AnalysisCounts& counts);

}  // namespace tunedock::host
