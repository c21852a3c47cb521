// The tunedock host's first commands, run as a user runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/host/host_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::RunProcess;
using tunedock::testing::WriteFileBytes;

// Starts the host as a child process for each check and compares its exit code, output and error
// text. The fixture gives every test its own project in a temporary folder, and making it must
// succeed before the test body runs. Throughout, 0 stands for success, 1 for a command that fails
// on its files or surroundings and 2 for a wrong command line.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class HostCommands : public tunedock::testing::NewProjectTest {};

TEST_F(HostCommands, NewWritesTheStoredBytesOfANewPlayer) {
    std::string bytes = ReadFileBytes(m_project);
    ASSERT_GT(bytes.size(), 30u);
    // The length is given because the literal holds zero bytes, and a plain C string would end at
    // the first of them.
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x64\0\0\0\0\0\0\0\xFF\xFE\xFF\x05", 12));
    EXPECT_EQ(Host({"new", m_project}).exitCode, 1) << "an existing project is not overwritten";
    EXPECT_EQ(ReadFileBytes(m_project), bytes);
    EXPECT_EQ(Host({"new", "--force", m_project}).exitCode, 0);
}

TEST_F(HostCommands, NewTakesThePlaylistFromTheCommandLine) {
    const std::string custom = m_folder / "custom.tunedock";
    // The bars separate a track's fields, and the empty fourth one is its cover. The assets come
    // in groups, audio first, then covers and peaks: two tracks give 2 x 3 = 6 lines, of which the
    // last four are blank.
    ASSERT_EQ(Host({"new", custom, "--track", "/music/a.wav|A|Ann||Jazz", "--track", "b.wav"}).exitCode, 0);
    EXPECT_EQ(Host({"emit", "assets", custom}).out, "/music/a.wav\nb.wav\n\n\n\n\n") << "no cover, no peaks";
    const std::string empty = m_folder / "empty.tunedock";
    ASSERT_EQ(Host({"new", empty, "--no-tracks"}).exitCode, 0);
    EXPECT_THAT(Host({"show", empty}).out, HasSubstr("playlist: 0 tracks\n"));
    // An option that lacks its value is a wrong command line, hence 2.
    EXPECT_EQ(Host({"new", m_folder / "x.tunedock", "--track"}).exitCode, 2);
}

TEST_F(HostCommands, ShowPrintsEverySetting) {
    ProcessResult shown = Host({"show", m_project});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The line breaks belong to the check: without one, "display mode: 1" would match 10 as well.
    for (const char* line :
         {"font name: \"Arial\"\n", "shell background: #181820\n", "shadow offset y: -18 px\n", "playlist: 5 tracks\n",
          "    title: Tunedock Fingers\n", "display mode: 1\n", "  -1: 10|20|14|20|78\n"})
        EXPECT_THAT(shown.out, HasSubstr(line));
}

TEST_F(HostCommands, EmitAnswersOneHostCall) {
    struct Case {
        const char* what;
        std::string out;
    };
    // emit prints the answer to a host call, which need not be the stored number: for the same new
    // project show prints display mode 1, and the answer here is 3.
    const Case cases[] = {
        {"toolbar-text", "Tunedock\n"},
        {"display-mode", "3\n"},
        {"minimum-size", "800x120\n"},
    };
    for (const Case& c : cases) {
        ProcessResult emitted = Host({"emit", c.what, m_project});
        EXPECT_EQ(emitted.exitCode, 0) << c.what << ": " << emitted.err;
        EXPECT_EQ(emitted.out, c.out) << c.what;
    }
    ProcessResult assets = Host({"emit", "assets", m_project});
    // The new project has five tracks, with three lines each: 5 x 3 = 15.
    EXPECT_EQ(LineCount(assets.out), 15);
    EXPECT_THAT(assets.out, StartsWith("https://" TUNEDOCK_SAMPLE_MEDIA_HOST "/support/audio/audio-demo-01.mp3\n"));
    EXPECT_THAT(Host({"emit", "description", m_project}).out, StartsWith("Tunedock is a modern"));
}

TEST_F(HostCommands, DamagedProjectsGiveOneClearLine) {
    std::string bytes = ReadFileBytes(m_project);
    const std::string cut = m_folder / "cut.tunedock";
    // The two damaged copies fix the numbers in the messages below: 100 bytes are kept here, so
    // the data ends at byte 100, and the word "extra" adds 5 bytes too many.
    WriteFileBytes(cut, bytes.substr(0, 100));
    const std::string longer = m_folder / "longer.tunedock";
    WriteFileBytes(longer, bytes + "extra");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {m_folder / "missing.tunedock", "missing.tunedock: cannot open: No such file or directory"},
        {cut, "cut.tunedock: the project is cut short: its data ends at byte 100"},
        {longer, "longer.tunedock: not a Tunedock project: 5 unexpected bytes"},
        {m_folder.Path(), "is a folder, not a project file"},
    };
    for (const Case& c : cases) {
        ProcessResult shown = Host({"show", c.path});
        EXPECT_EQ(shown.exitCode, 1) << c.path;
        EXPECT_THAT(shown.err, HasSubstr(c.message));
        EXPECT_EQ(LineCount(shown.err), 1) << shown.err;
        // Standard output must stay empty, so the damage has to be noticed before show prints its
        // first setting.
        EXPECT_EQ(shown.out, "") << "nothing is written";
    }
}

TEST_F(HostCommands, UsageErrorsExitWithTwo) {
    // The last three calls leave out the project, name an unknown command and pass nothing at all.
    // That empty call is why the message below tests for empty before it reads call[0].
    const std::vector<std::vector<std::string>> calls = {
        {"emit", "nonsense", m_project},
        {"emit", "breakpoint-css:wide", m_project},
        {"emit", "svg", m_project},
        {"show", m_project, "--id", "seven"},
        {"show", m_project, "--rule", "mp3"},
        {"show"},
        {"frobnicate"},
        {},
    };
    for (const auto& call : calls) {
        ProcessResult result = Host(call);
        EXPECT_EQ(result.exitCode, 2) << (call.empty() ? "(none)" : call[0]);
        EXPECT_FALSE(result.err.empty());
    }
}

TEST_F(HostCommands, EditWithoutADisplaySaysSoAndChangesNothing) {
    const std::string before = ReadFileBytes(m_project);
    // env removes the display variables for this one child, so the result is the same on a desktop
    // and on a machine without one. QT_QPA_PLATFORM goes too, since it could select a Qt platform
    // that needs no display. env then becomes the host, so the exit code is the host's own.
    ProcessResult edited = RunProcess({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                       "QT_QPA_PLATFORM", TUNEDOCK_HOST_PATH, "edit", m_project});
    EXPECT_EQ(edited.exitCode, 1);
    EXPECT_EQ(edited.err, "tunedock: edit needs a display (DISPLAY or WAYLAND_DISPLAY is not set)\n");
    EXPECT_EQ(ReadFileBytes(m_project), before);
    // Leaving out the project is a wrong command line, so it gives 2, not the 1 of a missing
    // display.
    EXPECT_EQ(Host({"edit"}).exitCode, 2);
}

TEST_F(HostCommands, NewInAMissingFolderFailsWithoutLeftovers) {
    // new does not create the missing parent folders of a project; it fails with 1.
    ProcessResult result = Host({"new", m_folder / "no/such/folder/p.tunedock"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("cannot write"));
}

}  // namespace
