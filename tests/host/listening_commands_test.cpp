// What publish and copy-files say while the module listens to the music: a
// line per analysed file (dropped by --quiet), a warning per file that does
// not decode (never dropped; it is still published), the counts at the end,
// and the cache of one publish serving the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/host/host_process.h"
#include "tests/publish/tone_file.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::TemporaryFolder;

// Publishes or copies a playlist of two tones, a file without sound, a repeated track and a track
// on the web, then reads what the host says of each file and in its closing counts.
// XDG_CACHE_HOME, which the host inherits, puts the cache in the test's own folder. Each test thus
// starts with an empty cache, and only a later command in the same test can find results there, so
// the order of the calls matters.
class ListeningCommands : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CACHE_HOME", (m_folder / "cache").c_str(), 1);
        fs::create_directories(m_folder / "music");
        tunedock::testing::WriteToneWav(m_folder / "music/a.wav", 1.0, 0.5, 440);
        tunedock::testing::WriteToneWav(m_folder / "music/b.wav", 1.5, 0.1, 660);
        // Plain text under a music name: it can be copied but not decoded.
        tunedock::testing::WriteFileBytes(m_folder / "music/broken.mp3", "no sound in here");
        m_project = m_folder / "player.tunedock";
        // Five tracks, but only three local files: a.wav is listed twice and the last track is on
        // the web.
        ASSERT_EQ(Host({"new", m_project, "--track", Track("a.wav"), "--track", Track("b.wav"), "--track",
                        Track("broken.mp3"), "--track", Track("a.wav"), "--track", "https://host/c.mp3|Web|||"})
                      .exitCode,
                  0);
    }
    // The cache folder goes away with m_folder, so later tests in this process must not hand it
    // on.
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }
    // The address comes first, then the file name as title, then three empty fields: a.wav gives
    // the path of music/a.wav followed by "|a.wav|||".
    std::string Track(const std::string& file) const { return m_folder / ("music/" + file) + "|" + file + "|||"; }

    TemporaryFolder m_folder;
    std::string m_project;
};

TEST_F(ListeningCommands, PublishTellsEachFileAndTheCacheServesTheNextPublish) {
    const std::string site = m_folder / "site";
    ProcessResult first = Host({"publish", m_project, site});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The slash operator binds before the plus, so the line break is joined to the path. Finding
    // it right after the name also shows that the result is not from the cache, which would add a
    // note there.
    EXPECT_THAT(first.err, HasSubstr("] analysed " + m_folder / "music/a.wav\n"));
    EXPECT_THAT(first.err, HasSubstr("] analysed " + m_folder / "music/b.wav\n"));
    EXPECT_THAT(first.err, HasSubstr("warning: "));
    EXPECT_THAT(first.err, HasSubstr(" cannot analyse " + m_folder / "music/broken.mp3: "));
    // a.wav counts once although two tracks use it, broken.mp3 is the one not analysed, and the
    // web track is in neither count.
    EXPECT_THAT(first.out, HasSubstr("\n2 files analysed (0 from the cache), 1 not analysed\n"));
    EXPECT_TRUE(fs::is_regular_file(site + "/media/broken.mp3")) << "published all the same";
    EXPECT_EQ(fs::file_size(site + "/media/a.wav.peaks"), 1032u);
    EXPECT_FALSE(fs::exists(site + "/media/broken.mp3.peaks"));

    ProcessResult again = Host({"publish", m_project, site});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.err, HasSubstr("] analysed " + m_folder / "music/b.wav (from the cache)\n"));
    // The file that does not decode is counted again on the second publish, not taken from the
    // cache.
    EXPECT_THAT(again.out, HasSubstr("\n2 files analysed (2 from the cache), 1 not analysed\n"));

    ProcessResult quiet = Host({"publish", m_project, site, "--quiet"});
    ASSERT_EQ(quiet.exitCode, 0);
    EXPECT_THAT(quiet.err, Not(HasSubstr("] analysed ")));
    EXPECT_THAT(quiet.err, HasSubstr(" cannot analyse ")) << "a warning is never dropped";
    EXPECT_THAT(quiet.out, HasSubstr("2 files analysed"));
}

TEST_F(ListeningCommands, CopyFilesListensToo) {
    const std::string site = m_folder / "copied/";
    // The rule sends files ending in wav to the media folder, and the peaks are then looked for
    // beside them.
    ProcessResult copied = Host({"copy-files", m_project, site, "--rule", "wav|media"});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_THAT(copied.err, HasSubstr("] analysed " + m_folder / "music/a.wav"));
    EXPECT_THAT(copied.out, HasSubstr("2 files analysed (0 from the cache), 1 not analysed\n"));
    EXPECT_TRUE(fs::is_regular_file(site + "media/b.wav.peaks"));
    ProcessResult quiet = Host({"copy-files", m_project, site, "--quiet"});
    EXPECT_THAT(quiet.err, Not(HasSubstr("] analysed ")));
}

}  // namespace
