// Projects are never lost or changed behind the user's back: changes made at
// the same time all land, links are written through, read-only projects and
// things that are not files are refused at once, and what reaches the
// terminal is never a control sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>

#include "tests/host/host_process.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::RunningHost;

// Counts line ends, so a last line without one is not included.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The base class provides the folder and a new project. That project starts with five tracks,
// which the counts below build on.
class ProjectIntegrity : public tunedock::testing::NewProjectTest {
protected:
    // An untagged MP3 file of its own.
    std::string Song(int number) {
        // The number keeps the paths apart, so that no test adds the same file twice by accident.
        std::string path = m_folder / ("song" + std::to_string(number) + ".mp3");
        tunedock::testing::WriteMusicFile(path, "mp3", nullptr);
        return path;
    }
};

TEST_F(ProjectIntegrity, AddsRunAtTheSameTimeAllLand) {
    // Starts from an empty playlist, so that the final count is exactly the number of adds.
    ASSERT_EQ(Host({"new", "--force", m_project, "--no-tracks"}).exitCode, 0);
    constexpr int kAdds = 20;
    std::vector<std::string> songs;
    songs.reserve(kAdds);
    for (int i = 0; i < kAdds; ++i) songs.push_back(Song(i));
    // All twenty processes are started before the first one is waited for, so their reading and
    // writing of the project can overlap. If two read the same state and both wrote, one track
    // would be lost and the count would be below 20.
    std::vector<std::unique_ptr<RunningHost>> adds;
    adds.reserve(kAdds);
    for (const std::string& song : songs)
        adds.push_back(std::make_unique<RunningHost>(std::vector<std::string>{"add", m_project, song, "--quiet"}));
    for (auto& add : adds) {
        // Wait gives a raw wait status, in which the exit code has a meaning only if the process
        // exited by itself and was not ended by a signal.
        int status = add->Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << add->Errors();
    }
    ProcessResult shown = Host({"show", m_project});
    EXPECT_THAT(shown.out, HasSubstr("playlist: 20 tracks\n"));
    std::string assets = Host({"emit", "assets", m_project}).out;
    // The count alone would not notice one song stored twice and another lost, so each path is
    // looked up as well.
    for (const std::string& song : songs) EXPECT_THAT(assets, HasSubstr(song + "\n"));
}

TEST_F(ProjectIntegrity, AProjectThatIsALinkIsChangedAtItsTarget) {
    const std::string link = m_folder / "link.tunedock";
    fs::create_symlink(m_project, link);
    ASSERT_EQ(Host({"add", link, Song(1), "--quiet"}).exitCode, 0);
    // Renaming a finished file over the link's own name would turn the link into a regular file
    // and leave the target as it was. Both the link and the target are therefore checked after
    // each change.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_THAT(Host({"show", m_project}).out, HasSubstr("playlist: 6 tracks\n"));
    ASSERT_EQ(Host({"new", "--force", link, "--no-tracks"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_THAT(Host({"show", m_project}).out, HasSubstr("playlist: 0 tracks\n"));

    // The target does not exist yet, so new works without --force, and the project has to appear
    // under the target's name.
    const std::string dangling = m_folder / "dangling.tunedock";
    fs::create_symlink(m_folder / "made-through-a-link.tunedock", dangling);
    ASSERT_EQ(Host({"new", dangling}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_TRUE(fs::is_regular_file(m_folder / "made-through-a-link.tunedock"));
}

TEST_F(ProjectIntegrity, AReadOnlyProjectIsRefusedAndKept) {
    fs::permissions(m_project, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadFileBytes(m_project);
    const std::string song = Song(1);
    // Tries both ways to change a project: adding to it and replacing it. --force does not
    // override the read-only mode. The first element spells out its type so that the list's type
    // can be deduced.
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"add", m_project, song}, {"new", "--force", m_project, "--no-tracks"}}) {
        ProcessResult refused = Host(change);
        EXPECT_EQ(refused.exitCode, 1) << change[0];
        // Compares the whole of standard error, so a second message or a warning would fail too.
        EXPECT_EQ(refused.err, "tunedock: " + m_project + ": is read-only; it was not changed\n");
        EXPECT_EQ(ReadFileBytes(m_project), before) << change[0];
    }
}

// Opening a pipe or a device for reading would wait, or read forever; each
// is named for what it is, at once.
TEST_F(ProjectIntegrity, APipeOrADeviceIsNoProject) {
    const std::string pipe = m_folder / "pipe.tunedock";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Five commands meet the pipe, among them new with --force, which may replace a project but
    // not something that is no file. /dev/zero stands for input that never ends.
    const Case cases[] = {
        {{"show", pipe}, pipe + ": is a pipe, not a project file"},
        {{"emit", "css", pipe}, pipe + ": is a pipe, not a project file"},
        {{"publish", pipe, m_folder / "site"}, pipe + ": is a pipe, not a project file"},
        {{"add", pipe, Song(1)}, pipe + ": is a pipe, not a project file"},
        {{"new", "--force", pipe}, pipe + ": is a pipe, not a project file"},
        {{"show", "/dev/zero"}, "/dev/zero: is a device, not a project file"},
        {{"add", "/dev/zero", Song(2)}, "/dev/zero: is a device, not a project file"},
    };
    for (const Case& c : cases) {
        ProcessResult result = Host(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_EQ(result.err, "tunedock: " + c.message + "\n");
    }
    // The pipe is still a pipe, so nothing was written over it, and publish refused before
    // creating its site folder.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(m_folder / "site"));
}

// As coreutils do: output that cannot be written is an error.
TEST_F(ProjectIntegrity, AFullStandardOutputIsAnError) {
    for (const std::string& command : {"show " + m_project, "emit css " + m_project}) {
        // The host's path comes after the script and so becomes $0. The shell opens /dev/full,
        // where writes fail for lack of space, and exec makes the status the host's own.
        ProcessResult result = tunedock::testing::RunProcess(
            {"/bin/sh", "-c", "exec \"$0\" " + command + " > /dev/full", TUNEDOCK_HOST_PATH});
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.err, "tunedock: cannot write to standard output: No space left on device\n") << command;
    }
}

// Tags and file names reach the terminal with their control characters
// escaped: a title that would retitle the window or clear the screen does not.
TEST_F(ProjectIntegrity, ControlCharactersNeverReachTheTerminal) {
    // The file is not created: new accepts a track whose path does not exist, and publish then
    // fails with a message that has to quote the name.
    const std::string hostile = m_folder / "a\x1b]0;pwned\a.mp3";
    const std::string project = m_folder / "hostile.tunedock";
    // The fields are path, title, artist, cover and genre. Escape characters are put in the path,
    // title and genre, and a delete character in the artist.
    ASSERT_EQ(Host({"new", project, "--track", hostile + "|Clear\x1b[2J|Art\x7fist||\x1b[31mPop"}).exitCode, 0);
    ProcessResult shown = Host({"show", project});
    ASSERT_EQ(shown.exitCode, 0);
    // An escape character is printed as \e, the delete character as \x7f and, in the file name
    // below, the bell as \a.
    EXPECT_THAT(shown.out, HasSubstr("    title: Clear\\e[2J\n"));
    EXPECT_THAT(shown.out, HasSubstr("    artist: Art\\x7fist\n"));
    ProcessResult published = Host({"publish", project, m_folder / "site", "--quiet"});
    EXPECT_EQ(published.exitCode, 1);
    EXPECT_THAT(published.err, HasSubstr("a\\e]0;pwned\\a.mp3 as media/a\\e]0;pwned\\a.mp3: No such file"));
    for (const ProcessResult& result : {shown, published}) {
        EXPECT_THAT(result.out + result.err, Not(HasSubstr("\x1b"))) << result.out << result.err;
        EXPECT_THAT(result.out + result.err, Not(HasSubstr("\a")));
    }
    // One line for the file and one for the summary: the odd name did not add lines of its own.
    EXPECT_EQ(Lines(published.err), 2) << published.err;
}

TEST_F(ProjectIntegrity, DoubleDashEndsTheOptions) {
    // In the project's folder, where a name that starts with "--" is typed as it is.
    auto inFolder = [this](const std::string& arguments) {
        // The script gets the host as $0 and the folder as $1. The arguments are pasted into its
        // text, so the shell splits them at spaces.
        return tunedock::testing::RunProcess(
            {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" " + arguments, TUNEDOCK_HOST_PATH, m_folder.Path()});
    };
    ASSERT_EQ(inFolder("new -- --odd.tunedock").exitCode, 0);
    EXPECT_TRUE(fs::exists(m_folder / "--odd.tunedock"));
    // Five tracks, as in any project made without options, so the file read is the one just
    // created.
    EXPECT_THAT(inFolder("show -- --odd.tunedock").out, HasSubstr("playlist: 5 tracks\n"));
    EXPECT_EQ(inFolder("show --odd.tunedock").exitCode, 2) << "without --, an unknown option";
}

}  // namespace
