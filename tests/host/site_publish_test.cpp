// A publish switches the whole site at one instant: a failed, interrupted or
// concurrent publish never leaves a mix of two versions, nor temporaries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/host/host_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::RunningHost;
using tunedock::testing::TemporaryFolder;

// Publishes into a real folder while something goes wrong, such as a missing file, a signal, a
// held lock or a second publish, and checks that the site is still one complete version. A test
// usually builds projects with Project, publishes one undisturbed and keeps its Snapshot as the
// reference. After the disturbance it compares a new Snapshot with that and asks Leftovers for
// temporaries. Projects use the same file names with different bytes, so a mixture cannot pass for
// either version.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under a folder with its bytes (a link: where it leads).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keys are paths relative to the folder, so snapshots stay comparable after the folder is
    // exchanged. Pipes and empty folders leave no entry.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).string();
        // Links are tested first because is_regular_file follows them and would record a link to a
        // file as the file. The iterator does not enter linked folders, so such a link is a single
        // entry.
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[name] = ReadFileBytes(entry.path());
    }
    return files;
}

// Temporary files and versions in and beside a site.
std::vector<std::string> Leftovers(const fs::path& site) {
    std::vector<std::string> found;
    // The parent is searched as well because a new version is built beside the site. Calling rfind
    // with position 0 only matches at the start, so a name like "x.td-1" does not count.
    for (const auto& entry : fs::directory_iterator(site.parent_path()))
        if (entry.path().filename().string().rfind(".td-", 0) == 0) found.push_back(entry.path());
    // Before a first publish there may be no site, and the recursive iterator would throw on a
    // missing folder.
    if (!fs::exists(site)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(site))
        if (entry.path().filename().string().rfind(".td-", 0) == 0) found.push_back(entry.path());
    return found;
}

// Tells whether a path still leads to the very same file, which a comparison of bytes cannot.
// Links are followed, and 0 means the path could not be looked up.
ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SitePublish : public ::testing::Test {
protected:
    void SetUp() override { m_site = m_folder / "site"; }

    // A project whose tracks are `count` WAV files named song0.wav, ... in
    // its own folder, each filled with `fill`.
    std::string Project(const std::string& name, int count, char fill, std::size_t bytes = 64) {
        std::vector<std::string> args = {"new", "--force", m_folder / (name + ".tunedock"), "--no-tracks"};
        for (int i = 0; i < count; ++i) {
            // Project "a" with i = 2 gives a/song2.wav, published as media/song2.wav. Project "b"
            // has the same name there, so publishing one over the other replaces every song.
            std::string audio = m_folder / (name + "/song" + std::to_string(i) + ".wav");
            WriteFile(audio, std::string(bytes, fill));
            args.insert(args.end(), {"--track", audio + "|Song " + std::to_string(i) + "|||"});
        }
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a string.
        EXPECT_EQ(Host(args).exitCode, 0);
        return m_folder / (name + ".tunedock");
    }
    ProcessResult Publish(const std::string& project) { return Host({"publish", project, m_site, "--quiet"}); }

    // The site is exactly what a publish of the project made, whole.
    void ExpectSiteOf(const std::map<std::string, std::string>& version, const std::string& when) {
        EXPECT_EQ(Snapshot(m_site), version) << when;
        EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{}) << when;
    }

    TemporaryFolder m_folder;
    fs::path m_site;
};

TEST_F(SitePublish, AFailedPublishLeavesTheLiveSiteAsItWas) {
    ASSERT_EQ(Publish(Project("a", 3, 'a')).exitCode, 0);
    WriteFile(m_site / "about.html", "the designer's own page");
    const auto before = Snapshot(m_site);
    // The project must be made while all its songs exist; only then is one removed, so that the
    // publish and not the project command meets the gap.
    std::string b = Project("b", 3, 'b');
    fs::remove(m_folder / "b/song2.wav");  // one of B's files is missing
    ProcessResult failed = Publish(b);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.err,
                HasSubstr("1 file could not be published; " + (m_site / "index.html").string() + " was not written"));
    ExpectSiteOf(before, "after a failed publish");
    // B's song0.wav could be read, so its absence from the site shows that files which did succeed
    // are not put in place either.
    EXPECT_EQ(ReadFileBytes(m_site / "media/song0.wav"), std::string(64, 'a'));
}

TEST_F(SitePublish, TheNewVersionKeepsTheDesignersFilesAndTheUnchangedMedia) {
    std::string a = Project("a", 2, 'a');
    ASSERT_EQ(Publish(a).exitCode, 0);
    WriteFile(m_site / "about.html", "the designer's own page");
    WriteFile(m_site / "css/extra.css", "body {}");
    fs::create_symlink("about.html", m_site / "about-us.html");
    const ino_t song = InodeOf(m_site / "media/song0.wav");
    // The song and the page are expected to behave differently: unchanged media keeps its inode,
    // while the published page gets a new one even from an unchanged project.
    const ino_t page = InodeOf(m_site / "index.html");

    ASSERT_EQ(Publish(a).exitCode, 0);
    EXPECT_EQ(InodeOf(m_site / "media/song0.wav"), song) << "a file with the same bytes is not written again";
    EXPECT_NE(InodeOf(m_site / "index.html"), page) << "the page is written anew";
    // Only song1 changes, so one publish has to replace one song and carry the other along.
    WriteFile(m_folder / "a/song1.wav", "changed");
    ASSERT_EQ(Publish(a).exitCode, 0);
    auto after = Snapshot(m_site);
    EXPECT_EQ(after["about.html"], "the designer's own page");
    EXPECT_EQ(after["css/extra.css"], "body {}");
    EXPECT_EQ(after["about-us.html"], "-> about.html");
    EXPECT_EQ(after["media/song1.wav"], "changed");
    EXPECT_EQ(InodeOf(m_site / "media/song0.wav"), song);
    EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{});
}

TEST_F(SitePublish, LeftoversOfKilledRunsGoAndAreNeverCarriedOver) {
    std::string a = Project("a", 1, 'a');
    ASSERT_EQ(Publish(a).exitCode, 0);
    const auto published = Snapshot(m_site);
    // pid 0 names no process; an earlier version's names had none at all.
    for (const char* leftover : {".td-0-AbCdEf/media/song0.wav", "site/.td-0-XyZ123", "site/media/.td-Qw12Er"})
        WriteFile(m_folder / leftover, "half-written");
    WriteFile(m_folder / ".td-1-KeepMe", "a live process's");  // init never ends
    ASSERT_EQ(Publish(a).exitCode, 0);
    // Had the publish copied the old site without looking at names, the two leftovers inside it
    // would appear here as extra entries.
    EXPECT_EQ(Snapshot(m_site), published);
    // The folder beside the site must go with everything in it, while the one named after the
    // running process 1 is left alone.
    EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{m_folder / ".td-1-KeepMe"});
}

TEST_F(SitePublish, ASecondPublishWaitsForTheFirst) {
    ASSERT_EQ(Publish(Project("a", 1, 'a')).exitCode, 0);
    const auto before = Snapshot(m_site);
    std::string b = Project("b", 1, 'b');
    // The lock is on the site folder itself. O_CLOEXEC matters: a child that inherited this
    // descriptor would share the lock, and closing it here would then not release it, so the
    // second publish would wait for itself.
    int held = open(m_site.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0) << "as a publish holds it";
    RunningHost second({"publish", b, m_site, "--quiet"});
    EXPECT_TRUE(second.WaitForError("is being written by another tunedock run; waiting for it to finish", 30))
        << second.Errors();
    // Checked only once the message has come, when the second run is known to be waiting, so an
    // unchanged site means it held back rather than had not started.
    EXPECT_EQ(Snapshot(m_site), before);
    close(held);
    int status = second.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << second.Errors();
    EXPECT_EQ(ReadFileBytes(m_site / "media/song0.wav"), std::string(64, 'b'));
}

TEST_F(SitePublish, PublishesAtTheSameTimeLeaveOneWholeSite) {
    std::string a = Project("a", 40, 'a', 4096);
    std::string b = Project("b", 40, 'b', 4096);
    ASSERT_EQ(Publish(a).exitCode, 0);
    const auto versionA = Snapshot(m_site);
    ASSERT_EQ(Publish(b).exitCode, 0);
    const auto versionB = Snapshot(m_site);
    for (int round = 0; round < 3; ++round) {
        RunningHost first({"publish", a, m_site, "--quiet"});
        RunningHost second({"publish", b, m_site, "--quiet"});
        // Either run may get the lock first, so both must succeed and the site may end as A or B.
        // Waiting in a fixed order does not decide which.
        for (RunningHost* run : {&first, &second}) {
            int status = run->Wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run->Errors();
        }
        auto now = Snapshot(m_site);
        EXPECT_TRUE(now == versionA || now == versionB) << "round " << round << ": a mix of both";
        EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{});
    }
}

TEST_F(SitePublish, AnInterruptedPublishLeavesOneWholeSiteAndNoTemporaries) {
    // A thousand songs of 32,768 bytes are about 33 MB for each project, which keeps a publish
    // busy long enough for a signal to reach it.
    std::string a = Project("a", 1000, 'a', 32768);
    std::string b = Project("b", 1000, 'b', 32768);
    ASSERT_EQ(Publish(a).exitCode, 0);
    const auto versionA = Snapshot(m_site);
    int interrupted = 0;
    for (int signal : {SIGINT, SIGTERM}) {
        RunningHost run({"publish", b, m_site, "--quiet"});
        // The new version being built beside the site: the copying has begun.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Leftovers(m_site).empty() && std::chrono::steady_clock::now() < deadline) usleep(500);
        run.Signal(signal);
        int status = run.Wait();
        // A run that ended by the signal must have left A in place. One that finished first has
        // rightly switched the site to B, so only its exit code is checked.
        if (WIFSIGNALED(status)) {
            ++interrupted;
            EXPECT_EQ(WTERMSIG(status), signal) << "ended by the signal, as without a cleanup";
            EXPECT_EQ(Snapshot(m_site), versionA) << strsignal(signal);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "finished before the signal came: " << run.Errors();
        }
        EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{}) << strsignal(signal);
        // Puts A back in either case, so the next signal also meets a site that differs from B in
        // every song.
        ASSERT_EQ(Publish(a).exitCode, 0);
    }
    // If every publish had finished before its signal, the checks above would have passed without
    // testing an interruption.
    EXPECT_GT(interrupted, 0) << "no publish was still running when its signal came";
}

TEST_F(SitePublish, APublishIntoALinkChangesTheFolderItLeadsTo) {
    fs::create_directory(m_folder / "real");
    fs::create_directory_symlink(m_folder / "real", m_site);
    ASSERT_EQ(Publish(Project("a", 1, 'a')).exitCode, 0);
    // Exchanging the path itself would have replaced the link with a folder and left "real" empty.
    EXPECT_TRUE(fs::is_symlink(m_site));
    EXPECT_EQ(ReadFileBytes(m_folder / "real/media/song0.wav"), std::string(64, 'a'));
    // The parent of "real" also holds the link, so this search covers temporaries beside either of
    // them.
    EXPECT_EQ(Leftovers(m_folder / "real"), std::vector<std::string>{});
}

// The new version carries links as links and the old version goes link by
// link: nothing a link leads to outside the site is copied, linked or removed.
TEST_F(SitePublish, LinksOutOfTheSiteAreCarriedAsLinksAndNeverFollowed) {
    std::string a = Project("a", 1, 'a');
    ASSERT_EQ(Publish(a).exitCode, 0);
    WriteFile(m_folder / "outside/deep/kept.txt", "not the site's");
    // Three kinds of link are tried: to a folder, to a file, and to a target that does not exist.
    fs::create_directory_symlink(m_folder / "outside", m_site / "shared");
    fs::create_symlink(m_folder / "outside/deep/kept.txt", m_site / "media/kept.txt");
    fs::create_symlink(m_folder / "nowhere", m_site / "media/dangling");

    // The second round starts from a version whose links were themselves carried over, and removes
    // that version in turn.
    for (int publish = 0; publish < 2; ++publish) ASSERT_EQ(Publish(a).exitCode, 0);
    EXPECT_EQ(fs::read_symlink(m_site / "shared"), m_folder / "outside");
    EXPECT_EQ(fs::read_symlink(m_site / "media/kept.txt"), m_folder / "outside/deep/kept.txt");
    EXPECT_EQ(fs::read_symlink(m_site / "media/dangling"), m_folder / "nowhere");
    EXPECT_EQ(ReadFileBytes(m_folder / "outside/deep/kept.txt"), "not the site's");
    // The count would be 2 if a version had taken in the file the link leads to instead of the
    // link.
    EXPECT_EQ(fs::hard_link_count(m_folder / "outside/deep/kept.txt"), 1u) << "never linked into a version";
    EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{});
}

// Where the site cannot be exchanged whole, the publish says why and puts the
// new files in place one by one, the page last; a failure still replaces no
// old file.
TEST_F(SitePublish, ASiteThatCannotBeExchangedSaysSoAndStillLosesNothing) {
    std::string a = Project("a", 2, 'a');
    std::string b = Project("b", 2, 'b');
    ASSERT_EQ(Publish(a).exitCode, 0);
    ASSERT_EQ(mkfifo((m_site / "pipe").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> command;
        std::string reason;
    };
    const std::string host = TUNEDOCK_HOST_PATH;
    // In the second case the shell takes the site as $0, enters it and replaces itself with the
    // host, which then runs inside the folder it should exchange and gets it as ".". The pipe is
    // still there, yet the current folder is the reason given, with the site's full path.
    const Case cases[] = {
        {{host, "publish", b, m_site, "--quiet"}, m_site.string() + "/pipe is not a file, folder or link"},
        {{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", m_site, host, "publish", b, ".", "--quiet"},
         m_site.string() + " holds the current folder"},
    };
    for (const Case& c : cases) {
        // With song1 missing the first run of each case must fail and leave A's song0 alone. The
        // file is then written again, so the same command succeeds.
        fs::remove(m_folder / "b/song1.wav");
        ProcessResult failed = tunedock::testing::RunProcess(c.command);
        EXPECT_EQ(failed.exitCode, 1) << c.reason;
        EXPECT_THAT(failed.err, HasSubstr("tunedock: " + c.reason + ", so the site cannot be replaced at one instant"));
        EXPECT_EQ(ReadFileBytes(m_site / "media/song0.wav"), std::string(64, 'a')) << c.reason;
        WriteFile(m_folder / "b/song1.wav", std::string(64, 'b'));
        ProcessResult published = tunedock::testing::RunProcess(c.command);
        EXPECT_EQ(published.exitCode, 0) << published.err;
        EXPECT_EQ(ReadFileBytes(m_site / "media/song1.wav"), std::string(64, 'b')) << c.reason;
        EXPECT_TRUE(fs::is_fifo(m_site / "pipe"));
        EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{}) << c.reason;
        // Brings A's songs back, which the next case expects to find after its failed run.
        ASSERT_EQ(Publish(a).exitCode, 0) << "a pipe is no reason to fail";
    }
}

}  // namespace
