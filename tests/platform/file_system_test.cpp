// Copies and writes on a real disk: they replace a target whole or not at all.
#include "platform/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;
using tunedock::testing::WriteFileBytes;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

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
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFileBytes(source, bytes);
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileBytes(target, "an older, longer copy of something else entirely");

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
        EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"a folder", "copy.mp3", "pipe.mp3"}));
    }
    EXPECT_EQ(tunedock::disk::NotARegularFile().message(), "not a regular file");
}

TEST(FileSystem, AtomicWriteReplacesTheFileAndKeepsItsPermissions) {
    TemporaryFolder folder;
    std::string path = folder / "script.js";
    EXPECT_FALSE(tunedock::disk::WriteFileAtomically(path, Bytes("first")));
    EXPECT_EQ(ReadFileBytes(path), "first");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_FALSE(tunedock::disk::WriteFileAtomically(path, Bytes("")));
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(Permissions(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(tunedock::disk::WriteFileAtomically(folder / "missing/script.js", Bytes("x")),
              std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(tunedock::disk::WriteFileAtomically(folder.Path(), Bytes("x")),
              std::make_error_code(std::errc::is_a_directory));
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"script.js"});
}

TEST(FileSystem, TheLongestNameTheFolderTakesIsWritten) {
    TemporaryFolder folder;
    const std::string longest(255, 'n');
    std::string source = folder / "song.mp3";
    WriteFileBytes(source, "audio");
    EXPECT_FALSE(tunedock::disk::CopyFileReplacing(source, folder / longest));
    EXPECT_FALSE(tunedock::disk::WriteFileAtomically(folder / (longest.substr(3) + ".js"), Bytes("script")));
    EXPECT_EQ(ReadFileBytes(folder / longest), "audio");
    EXPECT_EQ(Entries(folder.Path()).size(), 3u);
}

// Clears any planned fault when the test ends, passed or not.
struct NoFaultsAfterwards {
    ~NoFaultsAfterwards() { tunedock::disk::FailWritingCalls(0, std::errc::io_error, false); }
};

// Each writing call in turn fails; a failed replacement leaves the old target
// and no temporary file, whichever call it was.
TEST(FileSystem, AFailureAtAnyWritingCallLeavesTheOldFileAndNothingElse) {
    NoFaultsAfterwards cleanup;
    TemporaryFolder folder;
    std::string source = folder / "song.mp3";
    std::string target = folder / "copy.mp3";
    WriteFileBytes(source, std::string(100000, 's'));
    using Replace = std::function<std::error_code()>;
    const std::pair<const char*, Replace> operations[] = {
        {"copy", [&] { return tunedock::disk::CopyFileReplacing(source, target); }},
        {"durable write", [&] { return tunedock::disk::WriteFileAtomically(target, Bytes("new")); }},
        {"write", [&] { return tunedock::disk::WriteFileReplacing(target, Bytes("new")); }},
    };
    for (const auto& [what, replace] : operations) {
        for (std::errc error : {std::errc::no_space_on_device, std::errc::io_error}) {
            long failed = 0;
            for (long nth = 1;; ++nth) {
                WriteFileBytes(target, "old");
                tunedock::disk::FailWritingCalls(nth, error, error == std::errc::no_space_on_device);
                std::error_code result = replace();
                bool reached = tunedock::disk::WritingCalls() >= nth;
                tunedock::disk::FailWritingCalls(0, error, false);
                if (!reached) {
                    EXPECT_FALSE(result) << what << ": no fault, no failure";
                    break;
                }
                ++failed;
                EXPECT_EQ(result, std::make_error_code(error)) << what << " failing at call " << nth;
                EXPECT_EQ(ReadFileBytes(target), "old") << what << " failing at call " << nth;
                EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"copy.mp3", "song.mp3"}))
                    << what << " failing at call " << nth;
            }
            EXPECT_GE(failed, 4) << what << ": create, write, close and rename are all checked";
        }
    }
}

TEST(FileSystem, SyncingNamesTheFileSystemByAnyPathOnIt) {
    TemporaryFolder folder;
    EXPECT_FALSE(tunedock::disk::SyncFileSystemOf(folder.Path()));
    EXPECT_EQ(tunedock::disk::SyncFileSystemOf(folder / "missing"),
              std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(FileSystem, CreateFolderMakesOneLevel) {
    TemporaryFolder folder;
    EXPECT_FALSE(tunedock::disk::CreateFolder(folder / "one"));
    EXPECT_TRUE(fs::is_directory(folder / "one"));
    EXPECT_EQ(tunedock::disk::CreateFolder(folder / "one"), std::make_error_code(std::errc::file_exists));
    EXPECT_EQ(tunedock::disk::CreateFolder(folder / "two/three"),
              std::make_error_code(std::errc::no_such_file_or_directory));
}

}  // namespace
