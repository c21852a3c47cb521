// "new --from-folder" and "add" run as a user runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/host/host_process.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using tunedock::testing::FixtureTags;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;

// Imports tagged music through new --from-folder and add, has demo write sample sites, and checks
// the summaries, the projects and the files left on disk. The import fixture holds 21 tagged files
// with one shared cover, one untagged file in a sub-folder and one text file, so the counts alone
// tell whether recursion, cover sharing and filtering worked. The demo tests need no fixture and
// compare folders as maps of paths to bytes.
int Lines(const std::string& text, const std::string& containing) {
    int count = 0;
    for (std::size_t at = text.find(containing); at != std::string::npos; at = text.find(containing, at + 1)) ++count;
    return count;
}

class ImportCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // 21 files: one more than prints no progress; every one with the same cover.
        fs::create_directories(m_music + "/more");
        FixtureTags tags{"", "Ann", "Rock", "", "", {{3, "image/png", tunedock::testing::FakeImage("png", 40, 1)}}};
        for (int i = 1; i <= 21; ++i) {
            tags.title = "Song " + std::to_string(i);
            tags.track = std::to_string(i);
            // File names run against the track numbers: song 1 is 99.mp3 and song 21 is 79.mp3.
            // Sorting by name would put song 21 first, so the order shows that the track number
            // decides.
            tunedock::testing::WriteMusicFile(m_music + "/" + std::to_string(100 - i) + ".mp3", "mp3", &tags);
        }
        // No tags and a folder of its own: it is imported only with --recursive or when its folder
        // is named.
        tunedock::testing::WriteMusicFile(m_music + "/more/extra.mp3", "mp3", nullptr);
        tunedock::testing::WriteFileBytes(m_music + "/readme.txt", "not music");
    }

    tunedock::testing::TemporaryFolder m_folder;
    std::string m_music = m_folder / "music";
    std::string m_project = m_folder / "player.tunedock";
};

TEST_F(ImportCommands, NewFromFolderThenAdd) {
    ProcessResult made = Host({"new", m_project, "--from-folder", m_music});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Equal covers are written once for all 21 tracks. The text file is passed over without
    // counting as skipped, and the sub-folder is left out.
    EXPECT_THAT(made.out, EndsWith("\n21 tracks added, 1 cover written, 0 files skipped\n"));
    EXPECT_EQ(Lines(made.err, "/21] "), 21) << made.err;
    ProcessResult shown = Host({"show", m_project});
    EXPECT_THAT(shown.out, HasSubstr("playlist: 21 tracks\n"));
    EXPECT_THAT(shown.out, HasSubstr("    title: Song 1\n"));
    // Position 0 means that the file is the very first line of the assets.
    EXPECT_EQ(Host({"emit", "assets", m_project}).out.find(m_music + "/99.mp3\n"), 0u) << "track 1 comes first";

    // A missing file is skipped with a message and does not fail the command, so the one good file
    // is still added: 21 + 1 = 22 tracks.
    ProcessResult added = Host({"add", m_project, m_music + "/more", m_folder / "missing.mp3"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "1 track added, 0 covers written, 1 file skipped\n");
    EXPECT_THAT(added.err, HasSubstr("skipped " + (m_folder / "missing.mp3") + ": "));
    EXPECT_THAT(Host({"show", m_project}).out, HasSubstr("playlist: 22 tracks\n"));
}

TEST_F(ImportCommands, QuietAndRecursive) {
    ProcessResult made = Host({"new", m_project, "--from-folder", m_music, "--recursive", "--quiet"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Without --quiet, a run over more than 20 files would print its progress here.
    EXPECT_EQ(made.err, "");
    // The file in the sub-folder makes 22 tracks, but it has no picture, so there is still one
    // cover.
    EXPECT_THAT(made.out, EndsWith("\n22 tracks added, 1 cover written, 0 files skipped\n"));
}

TEST_F(ImportCommands, AProjectThatCannotBeWrittenLeavesNothing) {
    // A plain file stands where the project's folder should be. That blocks the write for any
    // user, whereas root would get past missing permissions.
    tunedock::testing::WriteFileBytes(m_folder / "plain", "a file");
    ProcessResult failed = Host({"new", m_folder / "plain/player.tunedock", "--from-folder", m_music});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(Lines(failed.err, "\n"), 1) << failed.err;
    EXPECT_THAT(failed.err, HasSubstr("is a file, not a folder"));
    // Searches the whole temporary folder, since covers written before the failure could have
    // ended up beside the project or elsewhere.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder.Path()))
        EXPECT_NE(entry.path().filename(), "covers") << entry.path();
}

TEST_F(ImportCommands, WrongCommandLines) {
    // Only the first entry names its type; the type of the others is deduced from it.
    for (std::vector<std::string> args : {std::vector<std::string>{"new", m_project, "--recursive"},
                                          {"new", m_project, "--from-folder", m_music, "--track", "a.mp3"},
                                          {"new", m_project, "--from-folder"},
                                          {"add", m_project},
                                          {"add", m_project, m_music, "--deep"}})
        EXPECT_EQ(Host(args).exitCode, 2) << args.back();
    // This command line is well formed and only its folder is missing, so it gives 1, not 2.
    EXPECT_EQ(Host({"new", m_project, "--from-folder", m_folder / "nowhere"}).exitCode, 1);
    // Covers all the calls above: neither kind of failure may leave a project behind.
    EXPECT_FALSE(fs::exists(m_project));
}

}  // namespace

namespace {

// Keys are paths relative to the folder, so two trees in different places compare equal when they
// hold the same files with the same bytes. Folders are not listed, so an empty one goes unnoticed.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = tunedock::testing::ReadFileBytes(entry.path());
    return files;
}

TEST(DemoMedia, TaggedMp3FilesWithTheSameBytesOnEveryRun) {
    tunedock::testing::TemporaryFolder folder;
    for (const char* site : {"one", "two"}) ASSERT_EQ(Host({"demo", folder / site, "--quiet"}).exitCode, 0);
    std::map<std::string, std::string> one = FilesUnder(folder / "one");
    EXPECT_EQ(one, FilesUnder(folder / "two"));
    EXPECT_EQ(one.count("media/01-morning-glue.mp3"), 1u);
    EXPECT_EQ(std::count_if(one.begin(), one.end(), [](const auto& file) { return file.first.ends_with(".png"); }), 5);
    // demo puts the project beside the site, in a folder with "-project" added to its name.
    EXPECT_EQ(FilesUnder(folder / "one-project/covers"), FilesUnder(folder / "two-project/covers"));
    EXPECT_THAT(Host({"show", folder / "one-project/player.tunedock"}).out, HasSubstr("    title: Morning Glue\n"));
}

// A long demo repeats the five tracks, each round numbered, over the same files.
TEST(DemoMedia, ALongPlaylistRepeatsTheFiveTracksNumbered) {
    tunedock::testing::TemporaryFolder folder;
    ASSERT_EQ(Host({"demo", folder / "long", "--tracks", "12", "--quiet"}).exitCode, 0);
    const std::string listing = Host({"show", folder / "long-project/player.tunedock"}).out;
    // Twelve tracks over five titles make rounds of 5, 5 and 2. The first title therefore returns
    // as track 11, numbered 3, and there is no fourth round.
    EXPECT_THAT(listing, HasSubstr("    title: Morning Glue (3)\n"));
    EXPECT_THAT(listing, Not(HasSubstr("(4)")));
    const std::string page = tunedock::testing::ReadFileBytes(folder / "long/index.html");
    std::size_t rows = 0;
    // Counts the track rows in the page by a text that each row holds once.
    for (std::size_t at = page.find("track-row-data"); at != std::string::npos;
         at = page.find("track-row-data", at + 1))
        ++rows;
    EXPECT_EQ(rows, 12u);
    // Repeated tracks share their files, so there are 5 x 2 = 10 files, not 12 x 2 = 24.
    EXPECT_EQ(FilesUnder(folder / "long/media").size(), 10u) << "five tracks and their peaks";
    // Zero, a word and 100001 are all refused as wrong command lines.
    for (const char* count : {"0", "x", "100001"})
        EXPECT_EQ(Host({"demo", folder / "bad", "--tracks", count}).exitCode, 2) << count;
}

}  // namespace
