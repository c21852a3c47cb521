/*
 * Records the files a copy reports and gathers their lines in m_pending, which goes to the stream
 * in batches. Results are kept by target path, so the file count, byte total and target list speak
 * of distinct files, while m_done counts every report, failures included.
 */
#include "host/site/copy_progress.h"

#include "host/site/site_publisher.h"
#include "host/terminal_text.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

constexpr auto kFlushInterval = std::chrono::milliseconds(200);

}  // namespace

CopyProgress::CopyProgress(std::ostream& out, std::size_t total, std::string base, bool quiet)
    : m_out(out),
      m_total(total),
      m_base(std::move(base)),
      m_quiet(quiet),
      m_lastFlush(std::chrono::steady_clock::now()) {}

// Writes out the lines still waiting, so m_out must outlive this object.
CopyProgress::~CopyProgress() { Flush(); }

void CopyProgress::FileWritten(const char16_t* name, const char16_t* target, std::uint64_t bytes) {
    std::string source = ToUtf8(name);
    std::string path = ToUtf8(target);
    // An existing entry is left as it was, so slot still names the earlier source for the warning;
    // the new source and size replace it only afterwards. A target written with 10 bytes and then
    // 30 adds 30 to BytesWritten, not 40.
    auto [slot, added] = m_written.try_emplace(path, source, bytes);
    if (!added && slot->second.first != source)
        Line("warning: " + slot->second.first + " and " + source + " would both be published as " + Shown(path) +
                 "; the later one replaces the earlier",
             true);
    slot->second = {source, bytes};
    ++m_done;
    // The total grows with the count when more files arrive than expected: a fourth of 3 shows as
    // [4/4].
    Line("[" + std::to_string(m_done) + "/" + std::to_string(std::max(m_total, m_done)) + "] " + Shown(path) + "  " +
             ReadableSize(bytes),
         false);
}

void CopyProgress::FileFailed(const char16_t* name, const char16_t* target, const char16_t* reason) {
    ++m_done;
    ++m_failures;
    Line("tunedock: cannot publish " + ToUtf8(name) + " as " + Shown(ToUtf8(target)) + ": " + ToUtf8(reason), true);
}

std::uint64_t CopyProgress::BytesWritten() const {
    std::uint64_t bytes = 0;
    for (const auto& [target, file] : m_written) bytes += file.second;
    return bytes;
}

std::vector<std::string> CopyProgress::Targets() const {
    std::vector<std::string> targets;
    targets.reserve(m_written.size());
    for (const auto& [target, file] : m_written) targets.push_back(target);
    return targets;
}

void CopyProgress::Flush() {
    if (!m_pending.empty()) m_out << m_pending << std::flush;
    m_pending.clear();
    m_lastFlush = std::chrono::steady_clock::now();
}

std::string CopyProgress::Shown(const std::string& target) const {
    // A target equal to the base is shown whole, since cutting it would leave nothing.
    if (!m_base.empty() && target.size() > m_base.size() && target.compare(0, m_base.size(), m_base) == 0)
        return target.substr(m_base.size());
    return target;
}

void CopyProgress::Line(const std::string& line, bool always) {
    if (m_quiet && !always) return;
    m_pending += ShownOnTerminal(line);
    m_pending += '\n';
    // The time is checked only when a line is added, so the last lines wait for Flush or the
    // destructor.
    if (std::chrono::steady_clock::now() - m_lastFlush >= kFlushInterval) Flush();
}

}  // namespace tunedock::host
