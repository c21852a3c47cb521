// The import over what a music folder should not hold, and over names that
// only look hostile: every hostile entry is passed over with a line saying
// what it is, no entry makes the import wait or read for long, and every
// name the file system takes comes in exactly as it is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "import/track_import.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "tests/import/child_process.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::import::ImportPlan;
using tunedock::import::PlanImport;
using tunedock::import::SkippedFile;
using tunedock::import::TagLibReader;
using tunedock::testing::TemporaryFolder;

constexpr std::uint64_t kFourGigabytes = 4ull << 30;

// Writes Ogg audio whatever the extension in the path says.
void Tone(const std::string& path) { tunedock::testing::WriteMusicFile(path, "ogg", nullptr); }

void Bytes(const std::string& path, const std::string& bytes, std::uint64_t size = 0) {
    tunedock::testing::WriteFileBytes(path, bytes);
    // A size of 0 keeps the length of the bytes written.
    if (size) fs::resize_file(path, size);  // sparse: the rest reads as zeros
}

struct Entry {
    std::string name;  // in the music folder
    std::function<void(const std::string& path)> make;
    std::string reason;  // empty: imported under its exact path
};

// The test calls this twice, once to make the entries and once to check them, so the list must
// come out the same each time. Link targets are relative and resolve beside the link, in the music
// folder. The link to hash#1.ogg is expected under its own path, next to the file it points to, so
// that tone comes in twice.
std::vector<Entry> Entries() {
    // The names without a reason hold characters that a URL or a line-based format would treat
    // specially. They must not be cut at # or ?, pct%41 must not turn into pctA, and spaces at the
    // ends, tabs and line breaks have to survive.
    return {
        {"pipe.mp3", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is a pipe, not a regular file"},
        {"zero.mp3", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "it is a device, not a regular file"},
        {"urandom.flac", [](const std::string& p) { fs::create_symlink("/dev/urandom", p); },
         "it is a device, not a regular file"},
        {"dangling.ogg", [](const std::string& p) { fs::create_symlink("gone.ogg", p); },
         "it is a link to gone.ogg, which does not exist"},
        {"loop.mp3", [](const std::string& p) { fs::create_symlink("loop.mp3", p); }, "its links lead round in a loop"},
        {"zeros.mp3", [](const std::string& p) { Bytes(p, "", kFourGigabytes); },
         "it is not audio: no audio header or frame in its first 1 MB"},
        {"tagged zeros.mp3",
         [](const std::string& p) { Bytes(p, std::string("ID3\4\0\0\0\0\0\x7f", 10), kFourGigabytes); },
         "it is not audio: no audio header or frame in its first 1 MB"},
        {"notes.wav", [](const std::string& p) { Bytes(p, "shopping list: milk, eggs"); },
         "it is not audio: no audio header or frame in its first 1 MB"},
        // A frame header passes the look at the start; the reader's time limit ends the search.
        {"one frame.mp3", [](const std::string& p) { Bytes(p, "\xFF\xFB\x90\x64", kFourGigabytes); },
         "no audio found in it within 1.5 s"},
        {"not\xFFutf8.ogg", Tone, "its name is not valid UTF-8"},
        {"hash#1.ogg", Tone, ""},
        {"query?x=1.ogg", Tone, ""},
        {"100%.ogg", Tone, ""},
        {"pct%41.ogg", Tone, ""},
        {" lead and trail .ogg", Tone, ""},
        {"tab\there.ogg", Tone, ""},
        {"line\nbreak.ogg", Tone, ""},
        {"Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC.ogg", Tone, ""},
        {"link to a tone.ogg", [](const std::string& p) { fs::create_symlink("hash#1.ogg", p); }, ""},
    };
}

std::map<std::string, std::string> ReasonsByPath(const ImportPlan& plan) {
    std::map<std::string, std::string> reasons;
    // Keyed by path, so a path skipped twice would appear once, with its last reason.
    for (const SkippedFile& file : plan.skipped) reasons[file.path] = file.reason;
    return reasons;
}

std::vector<std::string> Urls(const ImportPlan& plan) {
    std::vector<std::string> urls;
    for (const std::u16string& line : plan.lines)
        urls.push_back(tunedock::ToUtf8(tunedock::SplitTrackLine(line)[tunedock::kTrackUrl]));
    return urls;
}

TEST(HostileFiles, EachIsPassedOverWithItsReasonAndEveryNameComesInExactly) {
    TemporaryFolder folder;
    const std::string music = folder / "music";
    fs::create_directory(music);
    std::vector<std::string> imported;
    for (const Entry& entry : Entries()) {
        entry.make(music + "/" + entry.name);
        if (entry.reason.empty()) imported.push_back(music + "/" + entry.name);
    }

    // The false keeps the import to the files directly in the folder; tests that need it to go
    // down into subfolders pass true.
    const ImportPlan plan = PlanImport({music}, {false, folder / "covers/"}, TagLibReader(), nullptr);
    const std::map<std::string, std::string> reasons = ReasonsByPath(plan);
    for (const Entry& entry : Entries()) {
        if (entry.reason.empty()) continue;
        auto found = reasons.find(music + "/" + entry.name);
        // This has to be an ASSERT, because the next line reads through the iterator.
        ASSERT_NE(found, reasons.end()) << entry.name << " was not named";
        EXPECT_EQ(found->second, entry.reason) << entry.name;
    }
    // The match covers the whole set in any order: a hostile entry that came in would fail it just
    // as a missing tone would.
    EXPECT_THAT(Urls(plan), ::testing::UnorderedElementsAreArray(imported));
    // Entries passed over do not count as a failure of the import.
    EXPECT_TRUE(plan.failure.empty()) << plan.failure;
}

TEST(HostileFiles, GivenPathsAreNamedByWhatIsWrongWithThem) {
    TemporaryFolder folder;
    // The name alone is 304 bytes, and Linux file systems commonly allow 255, so it is too long
    // although the whole path is well below PATH_MAX.
    const std::string tooLong = folder / (std::string(300, 'n') + ".mp3");
    const std::string deeper = folder / "a.mp3/b.mp3";  // under a file
    // Here a.mp3 only stands in the way, so that b.mp3 has a file for a parent. It is not given to
    // the import itself, which is why no lines are expected below.
    Tone(folder / "a.mp3");
    fs::create_symlink("nowhere.mp3", folder / "dangling.mp3");
    const std::string missing = folder / "missing.mp3";
    const ImportPlan plan = PlanImport({tooLong, missing, folder / "dangling.mp3", deeper}, {false, folder / "covers/"},
                                       TagLibReader(), nullptr);
    EXPECT_THAT(ReasonsByPath(plan),
                ::testing::UnorderedElementsAre(
                    ::testing::Pair(tooLong, "its path is longer than the system allows"),
                    ::testing::Pair(missing, "no such file or folder"),
                    ::testing::Pair(folder / "dangling.mp3", "it is a link to nowhere.mp3, which does not exist"),
                    ::testing::Pair(deeper, "a part of its path is a file, not a folder")));
    EXPECT_TRUE(plan.lines.empty());
}

// Folders so deep that the path of what lies at the bottom is longer than
// the system takes; made and removed a level at a time, by descriptor.
class DeepFolders {
public:
    explicit DeepFolders(const std::string& root) : m_root(root) {
        // Only one level is open at a time: the next folder is opened through the current
        // descriptor, which is closed right after. Each call passes a name of 250 bytes, so the
        // system never sees the full path, which it would refuse.
        int at = ::open(root.c_str(), O_DIRECTORY | O_RDONLY);
        const std::string level(250, 'd');
        for (int depth = 0; depth < kDepth; ++depth) {
            ::mkdirat(at, level.c_str(), 0755);
            int next = ::openat(at, level.c_str(), O_DIRECTORY | O_RDONLY);
            ::close(at);
            at = next;
            // Adds 251 bytes for each level, the slash included. Bottom relies on that number when
            // it cuts off the last level.
            m_path += "/" + level;
        }
        ::close(at);
    }
    // The path given to rm is that of the first level, which is short; rm works its way down from
    // there.
    ~DeepFolders() { tunedock::testing::RunProcess({"rm", "-rf", m_root + "/" + std::string(250, 'd')}); }

    // The folder kDepth - 1 levels down, whose own path the system still takes.
    std::string Bottom() const { return m_root + m_path.substr(0, m_path.size() - 251); }
    // With 17 levels m_path has 17 * 251 = 4267 bytes, more than the 4096 of PATH_MAX on Linux.
    // Bottom keeps 16 * 251 = 4016 of them, which leaves room for a root of up to 79 bytes. One
    // level fewer would make the test's file path fit again under a short root.
    static constexpr int kDepth = 17;

private:
    std::string m_root;
    std::string m_path;
};

TEST(HostileFiles, APathLongerThanTheSystemTakesIsNamedSo) {
    TemporaryFolder folder;
    // Declared after folder and so destroyed before it: the deep levels are gone by the time the
    // temporary folder is cleaned up.
    DeepFolders deep(folder.Path());
    const std::string bottom = deep.Bottom();
    ASSERT_LT(bottom.size(), std::size_t{PATH_MAX});
    const std::string file = bottom + "/" + std::string(200, 'f') + ".ogg";
    // The name adds 205 bytes to the 4016 below the root, so the file's path passes 4096 whatever
    // the root is. Both ASSERTs guard the setup, because otherwise the test could pass or fail for
    // another reason.
    ASSERT_GT(file.size(), std::size_t{PATH_MAX});
    {
        // Written from inside, where the path is short.
        int at = ::open(bottom.c_str(), O_DIRECTORY | O_RDONLY);
        // Opened by its bare name of 204 bytes, relative to the bottom folder, since the full path
        // would be refused.
        int out = ::openat(at, fs::path(file).filename().c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(out, 0);
        ::close(out);
        ::close(at);
    }
    const ImportPlan plan = PlanImport({folder.Path()}, {true, folder / "covers/"}, TagLibReader(), nullptr);
    // Two things lie in the bottom folder, the file and the seventeenth level, and the path of
    // each is too long. Both are passed over by name, and the folder among them does not fail the
    // import, unlike one whose permissions forbid reading.
    EXPECT_THAT(ReasonsByPath(plan),
                ::testing::UnorderedElementsAre(::testing::Pair(file, "its path is longer than the system allows"),
                                                ::testing::Pair(bottom + "/" + std::string(250, 'd'),
                                                                "its path is longer than the system allows")));
    EXPECT_TRUE(plan.failure.empty()) << plan.failure;
}

// Deletes a file just before the import opens it, as another program might.
class DeletingListener : public tunedock::import::ImportListener {
public:
    explicit DeletingListener(std::string path) : m_path(std::move(path)) {}
    void Progress(const std::string& path, int, int) override {
        // Progress comes after the folder is listed and before the file is opened, so the removal
        // falls between the two. The path has to equal the one the import reports, or nothing is
        // deleted.
        if (path == m_path) fs::remove(path);
    }
    // The test takes the skipped files from the plan afterwards, so there is nothing to note here.
    void Skipped(const SkippedFile&) override {}

private:
    std::string m_path;
};

TEST(HostileFiles, AFileThatVanishesAfterTheListingIsNamedSo) {
    TemporaryFolder folder;
    Tone(folder / "stays.ogg");
    Tone(folder / "vanishes.ogg");
    DeletingListener listener(folder / "vanishes.ogg");
    const ImportPlan plan = PlanImport({folder.Path()}, {false, folder / "covers/"}, TagLibReader(), &listener);
    EXPECT_THAT(ReasonsByPath(plan), ::testing::ElementsAre(::testing::Pair(folder / "vanishes.ogg",
                                                                            "it vanished before it could be read")));
    // The other file still comes in, so one that vanishes does not stop the import.
    EXPECT_THAT(Urls(plan), ::testing::ElementsAre(folder / "stays.ogg"));
}

TEST(HostileFiles, AnUnreadableFileIsNamedAndAnUnreadableFolderFailsTheImport) {
    TemporaryFolder folder;
    const std::string music = folder / "music";
    fs::create_directories(music + "/locked");
    Tone(music + "/a.ogg");
    Tone(music + "/secret.ogg");
    Tone(music + "/locked/b.ogg");
    // This must come before the two calls that take permissions away, because it sets them on
    // everything in the folder and would undo them.
    tunedock::testing::OpenToEveryone(folder.Path());
    fs::permissions(music + "/secret.ogg", fs::perms::none);
    fs::permissions(music + "/locked", fs::perms::none);

    // The plan exists only in the child's memory, so what the test needs is packed into one
    // string: the failure, a line for each skipped file, and the number of tracks.
    const std::string flat = tunedock::testing::RunUnprivileged([&] {
        ImportPlan plan = PlanImport({music}, {false, folder / "covers/"}, TagLibReader(), nullptr);
        std::string text = plan.failure + "\n";
        for (const SkippedFile& file : plan.skipped) text += file.path + ": " + file.reason + "\n";
        return text + std::to_string(plan.lines.size());
    });
    // The leading line break stands for an empty failure, and the 1 is a.ogg. The locked folder is
    // not mentioned, because an import that stays out of subfolders never opens it.
    EXPECT_EQ(flat, "\n" + music + "/secret.ogg: it cannot be read: permission denied\n1");

    // The locked folder is reached once from its parent and once as the root itself, and both must
    // give the same message.
    for (const std::string& root : {music, music + "/locked"}) {
        const std::string deep = tunedock::testing::RunUnprivileged([&] {
            ImportPlan plan = PlanImport({root}, {true, folder / "covers/"}, TagLibReader(), nullptr);
            return plan.failure + " " + std::to_string(plan.lines.size());
        });
        // The 0 shows that an unreadable folder fails the whole import: not even a.ogg, which can
        // be read, gets a line.
        EXPECT_EQ(deep, music + "/locked: cannot read the folder: Permission denied 0") << root;
    }
    // Gives the owner access again, so that b.ogg inside can be deleted when the tests do not run
    // as root. The secret file needs no such step, since deleting a file depends on the
    // permissions of its folder.
    fs::permissions(music + "/locked", fs::perms::owner_all);
}

}  // namespace
