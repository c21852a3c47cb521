// Progress of a publish as lines on standard error: one per file written,
// one per file that failed (naming it and the system's reason), collected
// and flushed a few times a second so that printing never slows the copy.
#pragma once

#include <tunedock/extension.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tunedock::host {

class CopyProgress : public CCopyFilesObserver {
public:
    // total: the files expected, for "[3/40]"; targets are shown relative to
    // `base` when they lie under it. Quiet keeps only warnings and failures.
    CopyProgress(std::ostream& out, std::size_t total, std::string base, bool quiet);
    ~CopyProgress();
    CopyProgress(const CopyProgress&) = delete;
    CopyProgress& operator=(const CopyProgress&) = delete;

    void FileWritten(const char16_t* name, const char16_t* target, std::uint64_t bytes) override;
    void FileFailed(const char16_t* name, const char16_t* target, const char16_t* reason) override;
    void Flush();

    // Distinct files written whole and their bytes; files that failed.
    std::size_t FilesWritten() const { return m_written.size(); }
    std::uint64_t BytesWritten() const;
    std::size_t Failures() const { return m_failures; }
    // Where the files written whole went.
    std::vector<std::string> Targets() const;

private:
    std::string Shown(const std::string& target) const;
    void Line(const std::string& line, bool always);

    std::ostream& m_out;
    std::size_t m_total;
    std::string m_base;
    bool m_quiet;
    std::size_t m_done = 0;
    std::size_t m_failures = 0;
    std::map<std::string, std::pair<std::string, std::uint64_t>> m_written;  // target: source, bytes
    std::string m_pending;
    std::chrono::steady_clock::time_point m_lastFlush;
};

}  // namespace tunedock::host
