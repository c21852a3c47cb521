// What the process remembers between the calls of one publish: a file heard
// once is not decoded again while it stays as it was, a changed one is, and
// paths that name no regular file are passed over without a word; a single
// look-up trusts what the latest call saw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "analysis/analysis_memo.h"
#include "tests/analysis/test_streams.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::analysis::AnalysisMemo;
using tunedock::analysis::AnalysisObserver;
using tunedock::analysis::BatchOptions;
using tunedock::analysis::FileAnalysis;
using tunedock::analysis::Outcome;
using tunedock::analysis::SharedAnalysis;
using tunedock::testing::AnalysisTrack;
using tunedock::testing::CountingDecoder;
using tunedock::testing::TemporaryFolder;

// The name and outcome of every file heard, and the counters in the order told.
class Heard : public AnalysisObserver {
public:
    // Adds one entry to each list per call, so lines[i] and counters[i] speak of the same file.
    // The path is cut to its last part, which lets the expectations leave out the temporary
    // folder. The vectors have no lock, so calls must not overlap.
    void FileFinished(const FileAnalysis& file, std::size_t done, std::size_t total) override {
        lines.push_back(fs::path(file.path).filename().string() + " " + Name(file.outcome));
        counters.push_back(std::to_string(done) + "/" + std::to_string(total));
    }
    std::vector<std::string> lines;
    std::vector<std::string> counters;

private:
    // Whatever is neither analysed nor from the cache reads "failed". A failure the memo remembers
    // reads so too: garbage.mp3 is "failed" in the second call as in the first, though it is not
    // opened again.
    static std::string Name(Outcome outcome) {
        return outcome == Outcome::kAnalysed ? "analysed" : outcome == Outcome::kFromCache ? "remembered" : "failed";
    }
};

// One memo and one decoder serve a whole test, so Opened() adds up over its calls and a rise shows
// what the latest call decoded.
class Memo : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"tone.wav", "noise.flac", "garbage.mp3"})
            fs::copy_file(AnalysisTrack(name), m_folder / name);
        fs::create_directory(m_folder / "a-folder");
        // Opening a pipe for reading waits until something writes to it, and nothing here does: a
        // memo that tried to open this path would hang the test.
        mkfifo((m_folder / "pipe.wav").c_str(), 0600);
        // The tests pick paths by index, so the order counts: 0 to 2 are regular files, the last
        // of them undecodable, and 3 to 6 name no regular file, each for a different reason.
        m_paths = {m_folder / "tone.wav",       m_folder / "noise.flac", m_folder / "garbage.mp3",
                   m_folder / "missing.wav",    m_folder / "a-folder",   m_folder / "pipe.wav",
                   m_folder / "no-folder/x.wav"};
    }
    std::vector<SharedAnalysis> Analyse(Heard* heard = nullptr) { return m_memo.Analyse(m_paths, m_options, heard); }

    TemporaryFolder m_folder;
    CountingDecoder m_decoder;
    BatchOptions m_options{&m_decoder, nullptr, 0};
    AnalysisMemo m_memo;
    std::vector<std::string> m_paths;
};

TEST_F(Memo, AFileIsDecodedOnceWhileItStaysAsItWas) {
    Heard first;
    std::vector<SharedAnalysis> fresh = Analyse(&first);
    EXPECT_EQ(m_decoder.Opened(), 3) << "only the regular files are tried";
    // Files being decoded may finish in any order, so only the set of lines is fixed. The counters
    // still rise one by one, and their total is 3, not 7, as the passed-over paths are not
    // counted.
    EXPECT_THAT(first.lines,
                ::testing::UnorderedElementsAre("tone.wav analysed", "noise.flac analysed", "garbage.mp3 failed"));
    EXPECT_EQ(first.counters, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    ASSERT_EQ(fresh.size(), m_paths.size());
    EXPECT_TRUE(fresh[0] && fresh[0]->analysis);
    EXPECT_TRUE(fresh[2] && !fresh[2]->analysis) << "a failure is remembered too";
    // A path without a regular file gives a null pointer, while a file that failed to decode gives
    // an entry without an analysis.
    for (std::size_t i = 3; i < m_paths.size(); ++i) EXPECT_EQ(fresh[i], nullptr) << m_paths[i];

    Heard second;
    std::vector<SharedAnalysis> kept = Analyse(&second);
    EXPECT_EQ(m_decoder.Opened(), 3) << "nothing decoded again";
    // With nothing to decode, the files are told in the order of the paths, so here the order is
    // checked as well.
    EXPECT_EQ(second.lines,
              (std::vector<std::string>{"tone.wav remembered", "noise.flac remembered", "garbage.mp3 failed"}));
    EXPECT_EQ(second.counters, first.counters);
    // Compares the pointers, not the figures: the second call hands out the very entry of the
    // first.
    EXPECT_EQ(kept[0], fresh[0]);

    SharedAnalysis found;
    EXPECT_EQ(m_memo.Find(m_paths[1], found), AnalysisMemo::Lookup::kRemembered);
    EXPECT_EQ(found, fresh[1]);
    EXPECT_EQ(m_memo.Find(m_paths[3], found), AnalysisMemo::Lookup::kNoFile);
    EXPECT_EQ(m_memo.Find(m_folder / "other.wav", found), AnalysisMemo::Lookup::kNoFile);
}

TEST_F(Memo, AChangedFileIsHeardAgain) {
    Analyse();
    // Same size and content, new times: the file may have been rewritten.
    fs::last_write_time(m_paths[0], fs::last_write_time(m_paths[0]) + std::chrono::seconds(5));
    fs::copy_file(AnalysisTrack("tone.wav"), m_paths[1], fs::copy_options::overwrite_existing);
    SharedAnalysis found;
    EXPECT_EQ(m_memo.Find(m_paths[0], found), AnalysisMemo::Lookup::kRemembered) << "as the latest call saw it";
    // The latest call now covers only garbage.mp3, so the look-up for tone.wav has to check the
    // file itself and finds its time changed.
    m_memo.Analyse({m_paths[2]}, m_options, nullptr);
    EXPECT_EQ(m_memo.Find(m_paths[0], found), AnalysisMemo::Lookup::kUnknown) << "looked at again";
    Heard again;
    std::vector<SharedAnalysis> heard = Analyse(&again);
    // Three from the first call and two for the changed files; garbage.mp3 stayed as it was and is
    // not opened again.
    EXPECT_EQ(m_decoder.Opened(), 5);
    ASSERT_EQ(again.lines.size(), 3u);
    EXPECT_EQ(again.lines[0], "garbage.mp3 failed") << "the unchanged are told first";
    EXPECT_THAT(again.lines, ::testing::Contains("tone.wav analysed"));
    EXPECT_EQ(heard[1]->analysis, heard[0]->analysis) << "noise.flac now holds the tone";
}

TEST(MemoLimit, EntriesTheLatestCallDidNotUseGoBeyondTheLimit) {
    TemporaryFolder folder;
    CountingDecoder decoder;
    AnalysisMemo memo(2);
    std::vector<std::string> paths;
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        paths.push_back(folder / name);
        fs::copy_file(AnalysisTrack("tone.wav"), paths.back());
    }
    memo.Analyse({paths[0], paths[1]}, {&decoder, nullptr, 1}, nullptr);
    memo.Analyse({paths[2]}, {&decoder, nullptr, 1}, nullptr);
    // With the third file there are three entries for a limit of 2. Both entries the latest call
    // left unused go, not just the one in excess, so one remains.
    EXPECT_EQ(memo.Size(), 1u);
    memo.Analyse({paths[2]}, {&decoder, nullptr, 1}, nullptr);
    // The entry in use outlived the clearing: two decoded in the first call, one in the second,
    // none in the third.
    EXPECT_EQ(decoder.Opened(), 3);
}

}  // namespace
