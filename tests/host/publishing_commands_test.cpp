// The host's publishing commands: the emitted page text and copy-files.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/host/host_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;

// Runs the host's emit and copy-files commands as a user would and checks exit codes, messages and
// written bytes. Expected text comes from the fixture folder and the bundled script, so a change
// in either shows as a byte difference. The base fixture supplies m_folder and the project
// m_project; a test that needs its own track or cover has WriteProject make another project inside
// m_folder before calling Host.
const std::string kFixtures = TUNEDOCK_FIXTURES_DIR;
// The player script as the build bundled it, which the module embeds.
const std::string kScriptSource = std::string(TUNEDOCK_BINARY_DIR) + "/output/web/tunedock.min.js";

// A project whose one track is a local file with a local cover.
void WriteProject(const std::string& path, const std::string& audio, const std::string& cover) {
    CArdvaneExtension player;
    // One track is a single line of five fields split by bars: audio, title, artist, cover, genre.
    // The order is fixed, and an empty cover still keeps its place, as in
    // "gone.mp3|Title|Artist||Genre".
    player.m_arrTracks = {tunedock::FromUtf8(audio + "|Title|Artist|" + cover + "|Genre")};
    CArchive archive;
    player.Serialize(archive);
    // The file holds exactly what the extension's own Serialize wrote, so the host must be able to
    // read the class's format without going through its "new" command.
    const auto& bytes = archive.Bytes();
    tunedock::testing::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

class PublishingCommands : public tunedock::testing::NewProjectTest {};

TEST_F(PublishingCommands, EmitPrintsThePageTextUnchanged) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    std::string head = ReadFileBytes(kFixtures + "/output/default-head.html");
    std::string scriptsHead = head;
    // Only the first src is changed: its 5 characters src=" become src="scripts/, so an address
    // x.js turns into scripts/x.js. The rule says "JS|Scripts", yet the lower-case .js file
    // matches it and the folder comes out in lower case.
    scriptsHead.replace(scriptsHead.find("src=\""), 5, "src=\"scripts/");
    const Case cases[] = {
        {{"emit", "css", m_project}, ReadFileBytes(kFixtures + "/output/default-stylesheet.css")},
        {{"emit", "head", m_project}, head},
        {{"emit", "head", m_project, "--rule", "JS|Scripts"}, scriptsHead},
        {{"emit", "breakpoint-css:1024", m_project},
         "#$ID$\r\n{\r\n   font-size: 13px;\r\n   --padding-h: 20px;\r\n   --padding-v: 14px;\r\n}\r\n"},
    };
    for (const Case& c : cases) {
        ProcessResult emitted = Host(c.args);
        EXPECT_EQ(emitted.exitCode, 0) << c.args[1] << ": " << emitted.err;
        EXPECT_EQ(emitted.out, c.out) << c.args[1];
    }
    ProcessResult html = Host({"emit", "html", m_project, "--shared", "../media/"});
    EXPECT_THAT(html.out, HasSubstr("\r\n  <audio id=\"audio\" preload=\"metadata\"></audio>\r\n"));
    // The project gives the same block at 768 as at 1024 above.
    EXPECT_EQ(Host({"emit", "breakpoint-css:768", m_project}).out,
              "#$ID$\r\n{\r\n   font-size: 13px;\r\n   --padding-h: 20px;\r\n   --padding-v: 14px;\r\n}\r\n");
}

TEST_F(PublishingCommands, CopyFilesWritesTheScriptAndTheLocalMedia) {
    fs::create_directory(m_folder / "music");
    tunedock::testing::WriteFileBytes(m_folder / "music/Song.mp3", "audio bytes");
    tunedock::testing::WriteFileBytes(m_folder / "music/Cover.jpg", "cover bytes");
    const std::string project = m_folder / "local.tunedock";
    WriteProject(project, m_folder / "music/Song.mp3", m_folder / "music/Cover.jpg");

    // The JS rule sends the script to scripts/ and the mp3 rule sends the song to media/. No rule
    // names jpg, so the cover lands in the site folder itself. That folder does not exist yet; the
    // command has to make it.
    ProcessResult copied =
        Host({"copy-files", project, m_folder / "site", "--rule", "JS|Scripts", "--rule", "mp3|media"});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_THAT(copied.out, HasSubstr("site/"));
    EXPECT_EQ(ReadFileBytes(m_folder / "site/scripts/tunedock.min.js"), ReadFileBytes(kScriptSource));
    EXPECT_EQ(ReadFileBytes(m_folder / "site/media/Song.mp3"), "audio bytes");
    EXPECT_EQ(ReadFileBytes(m_folder / "site/Cover.jpg"), "cover bytes");

    // With --root the media goes below the root while the script stays with the page. Without an
    // mp3 rule the song lies directly in the root.
    ProcessResult rooted = Host({"copy-files", project, m_folder / "page", "--root", m_folder / "root"});
    ASSERT_EQ(rooted.exitCode, 0) << rooted.err;
    EXPECT_TRUE(fs::exists(m_folder / "page/tunedock.min.js"));
    EXPECT_TRUE(fs::exists(m_folder / "root/Song.mp3"));
}

TEST_F(PublishingCommands, CopyFilesNamesEveryFileItCouldNotWrite) {
    const std::string project = m_folder / "missing-media.tunedock";
    WriteProject(project, m_folder / "music/gone.mp3", "");
    ProcessResult copied = Host({"copy-files", project, m_folder / "site"});
    EXPECT_EQ(copied.exitCode, 1);
    // The message gives the source's full path and the name it would have had in the site, which
    // is bare because no rule places mp3 files.
    EXPECT_THAT(copied.err, HasSubstr("cannot publish " + (m_folder / "music/gone.mp3") +
                                      " as gone.mp3: No such file or directory\n"));
    EXPECT_THAT(copied.err, HasSubstr("not every file could be written into"));
    EXPECT_TRUE(fs::exists(m_folder / "site/tunedock.min.js")) << "the others are still written";
}

TEST_F(PublishingCommands, CopyFilesRefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Exit code 2 stands for a wrong command line, 1 for files that turn out to be unusable. In
    // "a/../.." the first step back returns to the site folder and the second leaves it, so a
    // check for a leading ".." would not be enough.
    const Case cases[] = {
        {{"copy-files", m_project}, 2, "expects a project file and a site folder"},
        {{"copy-files", m_project, m_folder / "site", "--rule", "js"}, 2, "--rule needs EXT|SUB"},
        {{"copy-files", m_project, m_folder / "site", "--rule", "js|a/../.."}, 2, "the sub-folder must stay inside"},
        {{"copy-files", m_project, m_project}, 1, "player.tunedock: is not a folder"},
        {{"copy-files", m_folder / "missing.tunedock", m_folder / "site"}, 1, "missing.tunedock: cannot open"},
    };
    for (const Case& c : cases) {
        ProcessResult result = Host(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

}  // namespace
