/*
 * Counts the files an analysis reports, writes a line for each to the stream given at
 * construction, and turns the counts into a closing summary.
 */
#include "host/site/analysis_progress.h"

#include "host/terminal_text.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

std::string Files(std::size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

std::string Counter(int number, int total) { return "[" + std::to_string(number) + "/" + std::to_string(total) + "]"; }

}  // namespace

void AnalysisProgress::FileAnalysed(const char16_t* path, bool fromCache, int number, int total) {
    // Counting comes before the quiet check, so the summary stays right when no lines are printed.
    // A cached file raises both counters: 5 analysed with 3 from the cache means 2 were new.
    ++m_counts.analysed;
    if (fromCache) ++m_counts.fromCache;
    if (m_quiet) return;
    m_out << Counter(number, total) << " analysed " << ShownOnTerminal(ToUtf8(path))
          << (fromCache ? " (from the cache)" : "") << "\n";
}

void AnalysisProgress::FileNotAnalysed(const char16_t* path, const char16_t* reason, int number, int total) {
    ++m_counts.failed;
    m_out << "warning: " << Counter(number, total) << " cannot analyse " << ShownOnTerminal(ToUtf8(path)) << ": "
          << ShownOnTerminal(ToUtf8(reason)) << "; it is published without its waveform, duration and levelling\n";
}

std::string AnalysisSummaryLine(const AnalysisCounts& counts) {
    // Failures alone still give a line: two of them read "0 files analysed (0 from the cache), 2
    // not analysed".
    if (counts.analysed == 0 && counts.failed == 0) return "";
    std::string line = Files(counts.analysed) + " analysed (" + std::to_string(counts.fromCache) + " from the cache)";
    if (counts.failed > 0) line += ", " + std::to_string(counts.failed) + " not analysed";
    return line + "\n";
}

}  // namespace tunedock::host
