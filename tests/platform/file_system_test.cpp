// Copies and writes on a real disk: they replace a target whole or not at all.
#include "platform/file_system.h"

#include "platform/faulty_file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;
using tunedock::testing::WriteFileBytes;

// The span borrows the string's bytes. The literals passed below become temporary strings that
// last until the end of the full expression, which covers the call.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The iterator returns names in no fixed order, hence the sort. Names starting with a dot are
// included, so a forgotten temporary shows up in these lists.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::perms Permissions(const std::string& path) { return fs::status(path).permissions(); }

TEST(FileSystem, CopyReplacesTheTargetWithTheSourceBytesAndPermissions) {
    TemporaryFolder folder;
    std::string source = folder / "song.mp3";
    std::string target = folder / "copy.mp3";
    std::string bytes(200000, '\0');
    // The factor 7 is odd, so the pattern runs through all 256 byte values, NUL among them, before
    // it repeats. A copy that stopped at a NUL would be caught.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFileBytes(source, bytes);
    // Mode 0640 is not what the common umask 022 gives a new file (0644), so a match below means
    // the mode was taken from the source.
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileBytes(target, "an older, longer copy of something else entirely");

    // The result is an error code, which is false on success; EXPECT_FALSE throughout these tests
    // means that the call worked.
    EXPECT_FALSE(tunedock::disk::CopyFileReplacing(source, target));
    EXPECT_EQ(ReadFileBytes(target), bytes);
    EXPECT_EQ(Permissions(target), Permissions(source));
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"copy.mp3", "song.mp3"})) << "no temporary file left";
}

TEST(FileSystem, CopyingAFileOntoItselfLeavesItIntact) {
    TemporaryFolder folder;
    fs::create_directory(folder / "media");
    std::string source = folder / "media/song.mp3";
    WriteFileBytes(source, "the only copy");
    fs::create_symlink(source, folder / "link.mp3");
    // Four spellings of one file. Comparing the path strings would recognise only the first; the
    // others need the paths resolved, the last one through a symbolic link. Opening the target for
    // writing before reading would empty the only copy.
    for (const std::string& target :
         {source, folder / "media/./song.mp3", folder / "media//song.mp3", folder / "link.mp3"}) {
        EXPECT_FALSE(tunedock::disk::CopyFileReplacing(source, target)) << target;
        EXPECT_EQ(ReadFileBytes(source), "the only copy") << target;
    }
    EXPECT_EQ(Entries(folder / "media"), std::vector<std::string>{"song.mp3"});
}

TEST(FileSystem, AFailedCopyLeavesTheOldTargetAndNoLeftovers) {
    TemporaryFolder folder;
    std::string target = folder / "copy.mp3";
    WriteFileBytes(target, "old");
    fs::create_directory(folder / "a folder");
    // A pipe with no writer: opening it for reading in the usual way would wait forever.
    ASSERT_EQ(mkfifo((folder / "pipe.mp3").c_str(), 0600), 0);
    struct Case {
        std::string source;
        std::string target;
        std::error_code error;
    };
    // The fifth source has a NUL in its name. Passed on as a C string it would end at the NUL and
    // name the existing copy.mp3, so the copy would succeed from the wrong path; it has to be
    // refused as an invalid argument. /dev/zero would never reach an end.
    const Case cases[] = {
        {folder / "missing.mp3", target, std::make_error_code(std::errc::no_such_file_or_directory)},
        {folder / "a folder", target, tunedock::disk::NotARegularFile()},
        {folder / "pipe.mp3", target, tunedock::disk::NotARegularFile()},
        {"/dev/zero", target, tunedock::disk::NotARegularFile()},
        {target + std::string(1, '\0') + "x", folder / "other.mp3", std::make_error_code(std::errc::invalid_argument)},
        {target, folder / "no such folder/copy.mp3", std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunedock::disk::CopyFileReplacing(c.source, c.target), c.error) << c.source;
        EXPECT_EQ(ReadFileBytes(target), "old");
        // The same three names after each case: neither a temporary nor other.mp3 was created.
        EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"a folder", "copy.mp3", "pipe.mp3"}));
    }
    EXPECT_EQ(tunedock::disk::NotARegularFile().message(), "not a regular file");
}

TEST(FileSystem, AtomicWriteReplacesTheFileAndKeepsItsPermissions) {
    TemporaryFolder folder;
    std::string path = folder / "script.js";
    EXPECT_FALSE(tunedock::disk::WriteFileAtomically(path, Bytes("first")));
    EXPECT_EQ(ReadFileBytes(path), "first");
    // Mode 0604 is an unlikely default, so finding it again after the next write shows that it was
    // carried over to the replacement.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // Empty content is a valid write and leaves an empty file, not a missing one.
    EXPECT_FALSE(tunedock::disk::WriteFileAtomically(path, Bytes("")));
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(Permissions(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(tunedock::disk::WriteFileAtomically(folder / "missing/script.js", Bytes("x")),
              std::make_error_code(std::errc::no_such_file_or_directory));
    // A folder as the target is refused and stays as it was.
    EXPECT_EQ(tunedock::disk::WriteFileAtomically(folder.Path(), Bytes("x")),
              std::make_error_code(std::errc::is_a_directory));
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"script.js"});
}

// Writers on many threads at once, as the analysis cache's are: every new
// file takes the umask's mode, and the umask itself is left as it was.
TEST(FileSystem, WritersOnManyThreadsKeepTheUmaskAndItsMode) {
    TemporaryFolder folder;
    // The umask belongs to the whole process, not to a thread. Code that briefly changed it to
    // read it would let another thread create a file with the wrong mode. The old value is kept to
    // be put back.
    const mode_t before = umask(022);
    constexpr int kWriters = 16;
    std::vector<std::thread> writers;
    writers.reserve(kWriters);
    for (int thread = 0; thread < kWriters; ++thread)
        writers.emplace_back([&folder, thread] {
            // 16 threads with 100 files each make 1600 writes, with names that start with the
            // thread's number so that no two writers share a target.
            for (int file = 0; file < 100; ++file)
                EXPECT_FALSE(tunedock::disk::WriteFileAtomically(
                    folder / (std::to_string(thread) + "-" + std::to_string(file)), Bytes("x")));
        });
    for (std::thread& writer : writers) writer.join();
    // The umask can only be read by setting it, so this one call restores the old value and
    // returns what the writers left. It has to come after the joins.
    const mode_t during = umask(before);
    EXPECT_EQ(during, 022);
    // A new file asks for 0666, and the umask 022 leaves 0644.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(Permissions(entry.path()),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
            << entry.path();
}

TEST(FileSystem, TheLongestNameTheFolderTakesIsWritten) {
    TemporaryFolder folder;
    // 255 bytes is the usual limit for one name. A temporary named after its target with something
    // added would be too long here, so its name has to be independent of the target's.
    const std::string longest(255, 'n');
    std::string source = folder / "song.mp3";
    WriteFileBytes(source, "audio");
    EXPECT_FALSE(tunedock::disk::CopyFileReplacing(source, folder / longest));
    // Dropping three characters and adding ".js" gives 255 again, this time with an extension.
    EXPECT_FALSE(tunedock::disk::WriteFileAtomically(folder / (longest.substr(3) + ".js"), Bytes("script")));
    EXPECT_EQ(ReadFileBytes(folder / longest), "audio");
    EXPECT_EQ(Entries(folder.Path()).size(), 3u);
}

// Each writing call in turn fails; a failed replacement leaves the old target
// and no temporary file, whichever call it was.
TEST(FileSystem, AFailureAtAnyWritingCallLeavesTheOldFileAndNothingElse) {
    TemporaryFolder folder;
    std::string source = folder / "song.mp3";
    std::string target = folder / "copy.mp3";
    WriteFileBytes(source, std::string(100000, 's'));
    using Replace = std::function<std::error_code()>;
    // The operations hold references to the two paths and are run again for each failing call, so
    // the loop below has to restore the target before each run.
    const std::pair<const char*, Replace> operations[] = {
        {"copy", [&] { return tunedock::disk::CopyFileReplacing(source, target); }},
        {"durable write", [&] { return tunedock::disk::WriteFileAtomically(target, Bytes("new")); }},
        {"write", [&] { return tunedock::disk::WriteFileReplacing(target, Bytes("new")); }},
    };
    for (const auto& [what, replace] : operations) {
        for (std::errc error : {std::errc::no_space_on_device, std::errc::io_error}) {
            long failed = 0;
            // There is no upper bound because the number of calls is not known here. If an
            // operation makes five, runs 1 to 5 fail, and run 6 gets through without meeting its
            // fault and ends the loop with failed at 5.
            for (long nth = 1;; ++nth) {
                // Written before the faulty file system is put in place, so this write neither
                // fails nor counts as a call.
                WriteFileBytes(target, "old");
                tunedock::FaultyFileSystem faulty(tunedock::Files(),
                                                  {nth, error, error == std::errc::no_space_on_device});
                std::error_code result;
                {
                    // In place only for this block. The checks that follow read the disk after it
                    // has been taken away again.
                    tunedock::FileSystemInPlace inPlace(faulty);
                    result = replace();
                }
                // Fewer calls than nth means that the fault was not reached, so the operation must
                // have succeeded. A failure here would come from somewhere else.
                if (faulty.Calls() < nth) {
                    EXPECT_FALSE(result) << what << ": no fault, no failure";
                    break;
                }
                ++failed;
                EXPECT_EQ(result, std::make_error_code(error)) << what << " failing at call " << nth;
                EXPECT_EQ(ReadFileBytes(target), "old") << what << " failing at call " << nth;
                EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"copy.mp3", "song.mp3"}))
                    << what << " failing at call " << nth;
            }
            // Without a lower bound the test would pass with no fault at all if the writing calls
            // went past the replaced file system.
            EXPECT_GE(failed, 4) << what << ": create, write, close and rename are all checked";
        }
    }
}

// The real disk, changing the source's length at the first copied range, as
// a file that is still being written (or cut) while it is published.
class ResizingSource : public tunedock::PassThroughFileSystem {
public:
    ResizingSource(std::string source, off_t length) : m_source(std::move(source)), m_length(length) {}
    // The length changes after the copy has opened the source and before the first bytes are
    // moved, which is the moment the test is about. The method is const, so the flag has to be
    // mutable.
    ssize_t CopyRange(int from, int to, std::size_t size) const override {
        if (!m_done) {
            m_done = true;
            EXPECT_EQ(truncate(m_source.c_str(), m_length), 0);
        }
        return PassThroughFileSystem::CopyRange(from, to, size);
    }

private:
    std::string m_source;
    off_t m_length;
    mutable bool m_done = false;
};

TEST(FileSystem, ACopyTakesTheSizeTheSourceHadWhenOpened) {
    TemporaryFolder folder;
    std::string source = folder / "growing.wav";
    std::string target = folder / "copy.wav";
    struct Case {
        off_t lengthDuringCopy;
        std::error_code result;
        std::string target;
    };
    // Growing the source to 1 MiB still gives the 1000 bytes it had when opened. Cutting it to 10
    // leaves fewer bytes than promised, so the copy fails and the old target stays.
    const Case cases[] = {
        {1 << 20, {}, std::string(1000, 'g')},
        {10, tunedock::disk::SourceChanged(), "old"},
    };
    for (const Case& c : cases) {
        // The case before has changed the source's length, so both files are written anew.
        WriteFileBytes(source, std::string(1000, 'g'));
        WriteFileBytes(target, "old");
        // A new object for each round, because the flag lets one object resize only once. It is
        // declared before the guard that refers to it, so it is destroyed after it.
        ResizingSource resizing(source, c.lengthDuringCopy);
        tunedock::FileSystemInPlace inPlace(resizing);
        EXPECT_EQ(tunedock::disk::CopyFileReplacing(source, target), c.result) << c.lengthDuringCopy;
        EXPECT_EQ(ReadFileBytes(target), c.target) << c.lengthDuringCopy;
        EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"copy.wav", "growing.wav"}));
    }
    EXPECT_EQ(tunedock::disk::SourceChanged().message(), "the file was cut short while it was being copied");
}

// A target that holds the same bytes already (a link into the old site, an
// earlier publish) is kept as it is: nothing is written.
TEST(FileSystem, ATargetWithTheSameBytesIsNotWrittenAgain) {
    TemporaryFolder folder;
    std::string source = folder / "song.mp3";
    std::string kept = folder / "kept.mp3";
    WriteFileBytes(source, std::string(300000, 'k'));
    // A hard link is a second name for the same file, so there is nothing to copy.
    ASSERT_EQ(link(source.c_str(), (folder / "linked.mp3").c_str()), 0);
    tunedock::disk::StagedFile staged;
    EXPECT_FALSE(tunedock::disk::StageCopy(source, folder / "linked.mp3", staged));
    // Success with an empty temporary name means that the target is already right and nothing was
    // staged. The size is still filled in.
    EXPECT_EQ(staged.temporary, "") << "the same file";
    EXPECT_EQ(staged.bytes, 300000u);

    EXPECT_FALSE(tunedock::disk::CopyFileReplacing(source, kept));
    // The inode number taken here tells later whether the target was replaced by another file or
    // written into.
    struct stat before {};
    ASSERT_EQ(stat(kept.c_str(), &before), 0);
    EXPECT_FALSE(tunedock::disk::StageCopy(source, kept, staged));
    EXPECT_EQ(staged.temporary, "") << "the same bytes";

    // The length stays 300000 and only the last byte changes, so neither the size nor the first
    // blocks are enough to tell the files apart.
    WriteFileBytes(source, std::string(299999, 'k') + "x");
    EXPECT_FALSE(tunedock::disk::StageCopy(source, kept, staged));
    EXPECT_NE(staged.temporary, "") << "one byte differs";
    EXPECT_FALSE(tunedock::disk::PutInPlace(staged));
    EXPECT_EQ(ReadFileBytes(kept), ReadFileBytes(source));
    struct stat after {};
    ASSERT_EQ(stat(kept.c_str(), &after), 0);
    // The staged file and the old target existed side by side, so their inode numbers must differ.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written into";
}

TEST(FileSystem, StagedFilesReplaceNothingUntilPutInPlace) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "page.html", "old page");
    tunedock::disk::StagedFile page;
    tunedock::disk::StagedFile fresh;
    // Staging writes the new bytes under a temporary name beside the target; the target changes
    // only when PutInPlace is called.
    ASSERT_FALSE(tunedock::disk::StageBytes(folder / "page.html", Bytes("new page"), page));
    ASSERT_FALSE(tunedock::disk::StageBytes(folder / "fresh.js", Bytes("script"), fresh));
    EXPECT_EQ(ReadFileBytes(folder / "page.html"), "old page");
    EXPECT_FALSE(fs::exists(folder / "fresh.js"));

    using tunedock::disk::Placement;
    // With this placement an existing target is an error and keeps its bytes. The failed call also
    // removes the staged file, as the folder listing below shows.
    EXPECT_EQ(tunedock::disk::PutInPlace(page, Placement::kOnlyIfAbsent), std::make_error_code(std::errc::file_exists));
    EXPECT_FALSE(tunedock::disk::PutInPlace(fresh, Placement::kOnlyIfAbsent));
    EXPECT_EQ(ReadFileBytes(folder / "page.html"), "old page");
    EXPECT_EQ(ReadFileBytes(folder / "fresh.js"), "script");
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"fresh.js", "page.html"})) << "no temporary left";

    EXPECT_EQ(tunedock::disk::WriteNewFileAtomically(folder / "page.html", Bytes("x")),
              std::make_error_code(std::errc::file_exists));
    EXPECT_EQ(ReadFileBytes(folder / "page.html"), "old page");
}

// A process that has ended, for names of temporaries it left.
pid_t EndedProcess() {
    // The child leaves through _exit, which skips exit handlers and does not flush output buffers
    // copied from the parent; otherwise the test output could appear twice.
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    // Waiting also reaps the child. Until then its id would still belong to a process.
    waitpid(child, &status, 0);
    return child;
}

TEST(FileSystem, TemporariesOfEndedRunsAreTold) {
    const std::string own = ".td-" + std::to_string(getpid()) + "-a1B2c3";
    const std::string ended = ".td-" + std::to_string(EndedProcess()) + "-a1B2c3";
    struct Case {
        std::string name;
        bool temporary;
        bool stale;
        bool ownTemporary;
    };
    // A temporary is stale when the process in its name no longer runs, or when the name holds no
    // usable process id, as with "a1B2c3" or -1. The test's own name is a temporary but not stale,
    // since this process is still running.
    const Case cases[] = {
        {own, true, false, true},
        {ended, true, true, false},
        {".td-1-a1B2c3", true, false, false},  // init never ends
        {".td-a1B2c3", true, true, false},     // names no process
        {".td--1-a1B2c3", true, true, false},
        {"song.mp3", false, false, false},
        {".hidden", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunedock::disk::IsTemporaryName(c.name), c.temporary) << c.name;
        EXPECT_EQ(tunedock::disk::IsStaleTemporary(c.name), c.stale) << c.name;
        EXPECT_EQ(tunedock::disk::IsOwnTemporary(c.name), c.ownTemporary) << c.name;
    }
    // The six X are the part that mkstemp and its relatives replace with random characters; the
    // process id before them is what the checks above read.
    EXPECT_EQ(fs::path(tunedock::disk::TemporaryPattern("/site")).filename().string(),
              ".td-" + std::to_string(getpid()) + "-XXXXXX");
}

TEST(FileSystem, RemovingTemporariesLeavesEveryOtherFile) {
    TemporaryFolder folder;
    const std::string ended = ".td-" + std::to_string(EndedProcess()) + "-a1B2c3";
    const std::string own = ".td-" + std::to_string(getpid()) + "-d4E5f6";
    // Here the stale temporary is a folder with content, so removing it takes its whole tree and
    // not just one name.
    fs::create_directories(folder / ("media/" + ended + "/deep"));
    for (const std::string& name :
         std::vector<std::string>{"song.mp3", ".hidden", own, "media/song.mp3", "media/" + own,
                                  "media/" + ended + "/deep/half.mp3", "media/.td-x"})
        WriteFileBytes(folder / name, "x");
    // Without recursion only the entries directly in the folder are looked at, so the stale ones
    // inside media survive this call.
    tunedock::disk::RemoveTemporaries(folder.Path(), false, tunedock::disk::IsStaleTemporary);
    EXPECT_TRUE(fs::exists(folder / ("media/" + ended))) << "not recursive";
    tunedock::disk::RemoveTemporaries(folder.Path(), true, tunedock::disk::IsStaleTemporary);
    // ".td-x" names no process and went as stale. This process's own temporary stays until the
    // next call asks for it.
    EXPECT_EQ(Entries(folder / "media"), (std::vector<std::string>{own, "song.mp3"}));
    tunedock::disk::RemoveTemporaries(folder.Path(), true, tunedock::disk::IsOwnTemporary);
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{".hidden", "media", "song.mp3"}));
    EXPECT_EQ(Entries(folder / "media"), std::vector<std::string>{"song.mp3"});

    EXPECT_FALSE(tunedock::disk::RemoveTree(folder / "media"));
    EXPECT_FALSE(fs::exists(folder / "media"));
    EXPECT_FALSE(tunedock::disk::RemoveTree(folder / "media")) << "a missing tree is no error";
}

TEST(FileSystem, AnOpenFolderListsItsEntriesWithTheirKinds) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "song.mp3", "x");
    fs::create_directory(folder / "media");
    fs::create_symlink("song.mp3", folder / "link");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    tunedock::disk::OpenFolder open = tunedock::disk::OpenFolder::AtPath(folder.Path());
    ASSERT_TRUE(open.IsOpen());
    std::map<std::string, unsigned char> kinds;
    for (const auto& entry : open.Entries()) kinds[entry.name] = entry.type;
    // Links are reported as links and not as what they point to, and the entries "." and ".." are
    // left out.
    EXPECT_EQ(kinds, (std::map<std::string, unsigned char>{
                         {"link", DT_LNK}, {"media", DT_DIR}, {"pipe", DT_FIFO}, {"song.mp3", DT_REG}}));

    // A link to a folder must not open as one, or a walk through the tree could be led outside it.
    // A plain file and a missing name do not open either.
    fs::create_directory_symlink(folder / "media", folder / "through");
    for (const char* name : {"through", "song.mp3", "missing"})
        EXPECT_FALSE(tunedock::disk::OpenFolder::Inside(open.Descriptor(), name).IsOpen()) << name;
    EXPECT_TRUE(tunedock::disk::OpenFolder::Inside(open.Descriptor(), "media").IsOpen());
}

// Refuses to remove one name, as a folder the user may not write to would.
class StuckName : public tunedock::PassThroughFileSystem {
public:
    // Fails the way the system call does, with -1 and errno set. The name is relative to the
    // folder's descriptor, so a bare name is compared, not a path.
    int RemoveAt(int folder, const std::string& name, int flags) const override {
        if (name != "stuck.mp3") return PassThroughFileSystem::RemoveAt(folder, name, flags);
        errno = EACCES;
        return -1;
    }
};

TEST(FileSystem, RemovingATreeRemovesLinksAndNeverWhatTheyLeadTo) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "outside.txt", "kept");
    fs::create_directories(folder / "tree/media/deep");
    fs::create_directory(folder / "tree/empty");
    for (const char* name : {"tree/index.html", "tree/media/song.mp3", "tree/media/deep/stuck.mp3"})
        WriteFileBytes(folder / name, "x");
    // This link leads back to the folder that holds both the tree and outside.txt. Following it
    // would delete files outside the tree.
    fs::create_directory_symlink(folder.Path(), folder / "tree/media/up");
    fs::create_symlink(folder / "outside.txt", folder / "tree/outside.txt");
    // The link's target does not exist. A check that follows links would take the entry for
    // missing and leave it, and its folder could then not be removed.
    fs::create_symlink(folder / "nowhere", folder / "tree/dangling");
    ASSERT_EQ(mkfifo((folder / "tree/media/pipe").c_str(), 0600), 0);

    {
        StuckName stuck;
        tunedock::FileSystemInPlace inPlace(stuck);
        // One stuck file does not stop the removal: the error is returned, but everything that can
        // go is gone. Only the folders leading to the stuck file remain, since they are not empty.
        EXPECT_EQ(tunedock::disk::RemoveTree(folder / "tree"), std::make_error_code(std::errc::permission_denied));
    }
    EXPECT_EQ(Entries(folder / "tree"), std::vector<std::string>{"media"}) << "the rest went";
    EXPECT_EQ(Entries(folder / "tree/media"), std::vector<std::string>{"deep"});
    // With the real file system back, a second call finishes what the first one left.
    EXPECT_FALSE(tunedock::disk::RemoveTree(folder / "tree"));
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"outside.txt"});
    EXPECT_EQ(ReadFileBytes(folder / "outside.txt"), "kept");
}

TEST(FileSystem, SyncingNamesTheFileSystemByAnyPathOnIt) {
    TemporaryFolder folder;
    // Any path on the file system will do to name it, here a folder, but the path has to exist.
    EXPECT_FALSE(tunedock::disk::SyncFileSystemOf(folder.Path()));
    EXPECT_EQ(tunedock::disk::SyncFileSystemOf(folder / "missing"),
              std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(FileSystem, CreateFolderMakesOneLevel) {
    TemporaryFolder folder;
    EXPECT_FALSE(tunedock::disk::CreateFolder(folder / "one"));
    EXPECT_TRUE(fs::is_directory(folder / "one"));
    // An existing folder is an error here, so the caller can tell that it did not create it.
    EXPECT_EQ(tunedock::disk::CreateFolder(folder / "one"), std::make_error_code(std::errc::file_exists));
    // The missing parent is not created along the way.
    EXPECT_EQ(tunedock::disk::CreateFolder(folder / "two/three"),
              std::make_error_code(std::errc::no_such_file_or_directory));
}

}  // namespace
