#include "analysis/batch_analysis.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace tunedock::analysis {
namespace {

// A file's trouble, however deep, stays that file's failure.
FileAnalysis AnalyseGuarded(const std::string& path, const BatchOptions& options) {
    try {
        return AnalyseThroughCache(path, *options.decoder, options.cache);
    } catch (const std::bad_alloc&) {
        return {path, Outcome::kFailed, std::nullopt, "out of memory"};
    } catch (const std::exception& error) {
        return {path, Outcome::kFailed, std::nullopt, error.what()};
    }
}

// The work shared by the workers; the calling thread reports what they finish.
class Batch {
public:
    Batch(const std::vector<std::string>& paths, const BatchOptions& options)
        : m_paths(paths), m_options(options), m_results(paths.size()) {}

    // Files the cache holds in their present state take one read each on
    // this thread, told first; only the rest need workers (a republish of
    // unchanged files starts none).
    void Recall(AnalysisObserver* observer, const std::vector<FileIdentity>* identities) {
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            std::optional<FileAnalysis> kept = Recalled(i, identities);
            if (!kept) {
                m_pending.push_back(i);
                continue;
            }
            m_results[i] = std::move(*kept);
            ++m_told;
            if (observer) observer->FileFinished(m_results[i], m_told, m_paths.size());
        }
    }
    std::size_t Pending() const { return m_pending.size(); }

    void Work() {
        for (std::size_t k = m_next++; k < m_pending.size(); k = m_next++) {
            const std::size_t i = m_pending[k];
            FileAnalysis result = AnalyseGuarded(m_paths[i], m_options);
            std::lock_guard lock(m_mutex);
            m_results[i] = std::move(result);
            m_finished.push_back(i);
            m_changed.notify_one();
        }
    }
    void Report(AnalysisObserver* observer) {
        while (m_told < m_paths.size()) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_finished.empty(); });
            const std::size_t index = m_finished.front();
            m_finished.pop_front();
            lock.unlock();
            ++m_told;
            if (observer) observer->FileFinished(m_results[index], m_told, m_paths.size());
        }
    }
    // Files not yet started are left alone (the observer failed).
    void Stop() { m_next = m_pending.size(); }
    std::vector<FileAnalysis> TakeResults() { return std::move(m_results); }

private:
    std::optional<FileAnalysis> Recalled(std::size_t i, const std::vector<FileIdentity>* identities) const {
        if (!m_options.cache) return std::nullopt;
        if (identities) return RecallFromCache(m_paths[i], (*identities)[i], *m_options.cache);
        FileIdentity identity;
        if (!IdentifyFile(m_paths[i], identity)) return std::nullopt;
        return RecallFromCache(m_paths[i], identity, *m_options.cache);
    }

    const std::vector<std::string>& m_paths;
    const BatchOptions& m_options;
    std::vector<FileAnalysis> m_results;
    std::vector<std::size_t> m_pending;  // indices of the files the workers analyse
    std::size_t m_told = 0;
    std::atomic<std::size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::size_t> m_finished;
};

unsigned WorkerCount(unsigned asked, std::size_t files) {
    unsigned cores = asked ? asked : std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>(cores, files));
}

}  // namespace

std::vector<FileAnalysis> AnalyseFiles(const std::vector<std::string>& paths, const BatchOptions& options,
                                       AnalysisObserver* observer, const std::vector<FileIdentity>* identities) {
    BatchOptions settled = options;
    if (!settled.decoder) settled.decoder = &FfmpegDecoder();
    Batch batch(paths, settled);
    batch.Recall(observer, identities);
    std::vector<std::jthread> workers;
    try {
        for (unsigned i = 0, count = WorkerCount(options.workers, batch.Pending()); i < count; ++i)
            workers.emplace_back([&batch] { batch.Work(); });
    } catch (const std::system_error&) {
        // Fewer threads than cores still finish the work.
    }
    if (workers.empty()) batch.Work();  // nothing pending, or no thread could start: this one does it all
    try {
        batch.Report(observer);
    } catch (...) {
        batch.Stop();
        throw;  // the workers join as they go out of scope
    }
    workers.clear();
    return batch.TakeResults();
}

BatchCounts CountOutcomes(const std::vector<FileAnalysis>& files) {
    BatchCounts counts;
    for (const FileAnalysis& file : files) {
        if (file.outcome == Outcome::kAnalysed) ++counts.analysed;
        if (file.outcome == Outcome::kFromCache) ++counts.fromCache;
        if (file.outcome == Outcome::kFailed) ++counts.failed;
    }
    return counts;
}

}  // namespace tunedock::analysis
