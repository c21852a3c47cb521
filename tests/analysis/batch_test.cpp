// A publish's files analysed together on every core: one result per file in
// the list's order, every file reported once on the calling thread, and a
// second run over unchanged files that decodes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "analysis/batch_analysis.h"
#include "tests/analysis/test_streams.h"
#include "tests/support/run_process.h"

namespace {

using tunedock::analysis::AnalyseFiles;
using tunedock::analysis::AnalysisCache;
using tunedock::analysis::AnalysisObserver;
using tunedock::analysis::BatchOptions;
using tunedock::analysis::CountOutcomes;
using tunedock::analysis::FileAnalysis;
using tunedock::analysis::Outcome;
using tunedock::testing::AnalysisTrack;
using tunedock::testing::CountingDecoder;
using tunedock::testing::TemporaryFolder;

// The order matters: garbage.mp3, the one file that does not decode, must stay at index 7, which
// the first test reads directly. The counts there also expect exactly one such file.
const std::vector<std::string> kPublished = {
    AnalysisTrack("tone.wav"), AnalysisTrack("noise.flac"),  AnalysisTrack("tone.oga"),
    AnalysisTrack("tone.mp3"), AnalysisTrack("noise.ogg"),   AnalysisTrack("noise.opus"),
    AnalysisTrack("tone.m4a"), AnalysisTrack("garbage.mp3"), AnalysisTrack("silent-first-half.flac"),
};

// Checks each report as it arrives. The thread is noted on construction, so the object has to be
// made on the thread that calls AnalyseFiles.
class Progress : public AnalysisObserver {
public:
    void FileFinished(const FileAnalysis& file, std::size_t done, std::size_t total) override {
        EXPECT_EQ(std::this_thread::get_id(), m_caller);
        // The report's count includes the file being reported, while the list gains it only below:
        // the first report says 1 with the list still empty.
        EXPECT_EQ(done, paths.size() + 1);
        EXPECT_EQ(total, kPublished.size());
        paths.push_back(file.path);
    }
    std::vector<std::string> paths;

private:
    std::thread::id m_caller = std::this_thread::get_id();
};

TEST(BatchAnalysis, ASecondPublishOfUnchangedFilesDecodesNothing) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    const BatchOptions options{&decoder, &cache, 0};

    Progress first;
    std::vector<FileAnalysis> fresh = AnalyseFiles(kPublished, options, &first);
    // Nine opens, since the garbage file is counted as opened too.
    EXPECT_EQ(decoder.Opened(), static_cast<int>(kPublished.size()));
    // Reports may come in any order, as files finish; only the returned results follow the list.
    EXPECT_THAT(first.paths, ::testing::UnorderedElementsAreArray(kPublished));
    auto counts = CountOutcomes(fresh);
    EXPECT_EQ(counts.analysed, kPublished.size() - 1);
    EXPECT_EQ(counts.fromCache, 0u);
    EXPECT_EQ(counts.failed, 1u);

    Progress second;
    std::vector<FileAnalysis> kept = AnalyseFiles(kPublished, options, &second);
    // Only the file that does not decode is tried again.
    EXPECT_EQ(decoder.Opened(), static_cast<int>(kPublished.size()) + 1);
    EXPECT_EQ(CountOutcomes(kept).fromCache, kPublished.size() - 1);
    ASSERT_EQ(kept.size(), kPublished.size());
    for (std::size_t i = 0; i < kPublished.size(); ++i) {
        SCOPED_TRACE(kPublished[i]);
        EXPECT_EQ(kept[i].path, kPublished[i]);
        EXPECT_EQ(kept[i].analysis, fresh[i].analysis);
        // The first run decides what is expected: whatever had an analysis then must now come from
        // the cache.
        EXPECT_EQ(kept[i].outcome, fresh[i].analysis ? Outcome::kFromCache : Outcome::kFailed);
    }
    EXPECT_EQ(kept[7].failure, fresh[7].failure);
    EXPECT_THAT(kept[7].failure, ::testing::HasSubstr("not a file the decoder knows"));
}

// Without a cache both runs decode every file, so equal results show that the number of workers
// has no influence. Sixteen workers are more than the nine files, which covers idle ones too.
TEST(BatchAnalysis, OneWorkerOrManyGiveTheSameResults) {
    CountingDecoder decoder;
    std::vector<FileAnalysis> alone = AnalyseFiles(kPublished, {&decoder, nullptr, 1}, nullptr);
    std::vector<FileAnalysis> together = AnalyseFiles(kPublished, {&decoder, nullptr, 16}, nullptr);
    ASSERT_EQ(alone.size(), together.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].path, together[i].path);
        EXPECT_EQ(alone[i].outcome, together[i].outcome);
        EXPECT_EQ(alone[i].analysis, together[i].analysis);
    }
}

// An empty list must return at once with no report, even with default options.
TEST(BatchAnalysis, NoFilesNoWork) {
    Progress none;
    EXPECT_TRUE(AnalyseFiles({}, {}, &none).empty());
    EXPECT_TRUE(none.paths.empty());
}

}  // namespace
