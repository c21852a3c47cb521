// The peak memory of an import of many files with large covers: each cover
// is written as it is found, so the peak stays near what one file needs,
// however many files there are.
#include <gtest/gtest.h>

#include <filesystem>

#include <tunedock/extension.h>

#include "platform/text.h"
#include "tests/import/child_process.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::ChildResult;
using tunedock::testing::RunInChild;

constexpr int kFiles = 16;
constexpr std::size_t kCoverBytes = 8'000'000;
constexpr long kPeakLimitKilobytes = 100L * 1024;
static_assert(kFiles * kCoverBytes > kPeakLimitKilobytes * 1024, "the covers together exceed the limit");

class SilentObserver : public CImportObserver {
public:
    void OnProgress(const char16_t*, int, int) override {}
    void OnSkipped(const char16_t*, const char16_t*) override {}
    bool OnCommit() override { return true; }
    void OnFailed(const char16_t* message) override { failed = tunedock::ToUtf8(message); }
    void OnFinished(int tracks, int covers, int) override {
        counts = std::to_string(tracks) + " tracks, " + std::to_string(covers) + " covers";
    }
    std::string failed;
    std::string counts;
};

TEST(ImportMemory, ThePeakStaysNearOneFilesCoverWhateverTheirNumber) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping hides the import's memory";
#endif
    tunedock::testing::TemporaryFolder folder;
    const std::string music = folder / "music";
    // Made in a child of its own, so the measured child starts from a small process.
    ChildResult made = RunInChild([&] {
        fs::create_directory(music);
        for (int i = 0; i < kFiles; ++i) {
            tunedock::testing::FixtureTags tags{"Song " + std::to_string(i), "", "", "", "", {}};
            tags.pictures.push_back(
                {3, "image/jpeg", tunedock::testing::FakeImage("jpg", kCoverBytes, static_cast<std::uint8_t>(i))});
            tunedock::testing::WriteMusicFile(music + "/" + std::to_string(i) + ".mp3", "mp3", &tags);
        }
        return std::string("made");
    });
    ASSERT_EQ(made.text, "made");

    ChildResult imported = RunInChild([&] {
        CArdvaneExtension player;
        SilentObserver observer;
        const std::u16string covers = tunedock::FromUtf8(folder / "covers/");
        player.ImportTracks({tunedock::FromUtf8(music)}, covers.c_str(), 0, &observer);
        return observer.failed + observer.counts;
    });
    EXPECT_EQ(imported.text, std::to_string(kFiles) + " tracks, " + std::to_string(kFiles) + " covers");
    EXPECT_LT(imported.peakKilobytes, kPeakLimitKilobytes);
    RecordProperty("peak_kilobytes", std::to_string(imported.peakKilobytes));
}

}  // namespace
