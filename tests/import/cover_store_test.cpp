/*
 * Checks how cover pictures are named and when they reach the disk. Names come from the picture's
 * bytes, so equal pictures share one path, even between two stores on the same folder. By default
 * Add only hands out a path and Write makes the files, whereas with kAsFound Add writes at once
 * and Write is left to report a failure. Remove takes back what its own store wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "import/cover_store.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::import::CoverStore;
using tunedock::testing::FakeImage;

TEST(CoverFileName, TheBytesNameTheTypeNotTheTag) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* extension;
    };
    // RIFF alone does not make a WebP: the WAVE entry starts with the same four bytes and gets no
    // extension. Bytes of no known type still go through CoverFileName, only without an extension.
    const Case cases[] = {{FakeImage("jpg", 10, 0), ".jpg"},
                          {FakeImage("png", 10, 0), ".png"},
                          {FakeImage("gif", 10, 0), ".gif"},
                          {FakeImage("webp", 20, 0), ".webp"},
                          {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, ""},
                          {{'B', 'M'}, ""}};
    for (const Case& c : cases) {
        std::string name = tunedock::import::CoverFileName(c.bytes);
        EXPECT_EQ(fs::path(name).extension().string(), c.extension) << name;
    }
    // Type and length are equal here, so the names can differ only through the content.
    EXPECT_NE(tunedock::import::CoverFileName(FakeImage("jpg", 10, 0)),
              tunedock::import::CoverFileName(FakeImage("jpg", 10, 1)));
}

TEST(CoverStore, WritesOnlyWhenToldAndTakesBackOnlyItsOwn) {
    tunedock::testing::TemporaryFolder folder;
    const std::string covers = folder / "covers/";
    CoverStore first(covers);
    const std::string path = first.Add(FakeImage("png", 50, 9));
    EXPECT_EQ(first.Add(FakeImage("png", 50, 9)), path) << "the same picture, the same file";
    // A picture of 8,388,609 bytes is refused with an empty path. The refusal does not spoil the
    // store: the Write below succeeds and counts the one PNG.
    EXPECT_EQ(first.Add(FakeImage("jpg", 8 * 1024 * 1024 + 1, 0)), "") << "too large";
    EXPECT_FALSE(fs::exists(covers));
    // Write returns an error code, so false means success.
    ASSERT_FALSE(first.Write());
    EXPECT_EQ(first.WrittenCount(), 1u);

    // A later import shares the picture on disk and never removes it.
    CoverStore second(covers);
    EXPECT_EQ(second.Add(FakeImage("png", 50, 9)), path);
    const std::string other = second.Add(FakeImage("gif", 50, 9));
    ASSERT_FALSE(second.Write());
    // Only the GIF counts, since the PNG was already on disk from the first store.
    EXPECT_EQ(second.WrittenCount(), 1u);
    second.Remove();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(other));

    // The order matters: the second store has removed its GIF by now, so taking away the PNG
    // leaves the folder empty.
    first.Remove();
    EXPECT_FALSE(fs::exists(covers)) << "the folder it made goes too, once empty";
}

TEST(CoverStore, AsFoundEachPictureIsWrittenAtOnceAndOnlyOnce) {
    tunedock::testing::TemporaryFolder folder;
    const std::string covers = folder / "covers/";
    CoverStore store(covers, tunedock::import::CoverWriting::kAsFound);
    const std::string path = store.Add(FakeImage("png", 50, 9));
    EXPECT_EQ(tunedock::testing::ReadFileBytes(path).size(), 50u) << "written as it was found";
    EXPECT_EQ(store.Add(FakeImage("png", 50, 9)), path);
    EXPECT_EQ(store.Add(FakeImage("jpg", 8 * 1024 * 1024 + 1, 0)), "") << "too large";
    // Nothing waits for Write in this mode, so the call below has no work and returns no error.
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_FALSE(store.Write());
    EXPECT_EQ(store.WrittenCount(), 1u);
    store.Remove();
    EXPECT_FALSE(fs::exists(covers));
}

TEST(CoverStore, AsFoundAFailedWriteStopsTheStoreAndWriteReportsIt) {
    tunedock::testing::TemporaryFolder folder;
    // A plain file stands where a parent folder is needed. Unlike missing permissions, this stops
    // root as well, so the write fails whoever runs the tests.
    tunedock::testing::WriteFileBytes(folder / "plain", "a file, not a folder");
    CoverStore store(folder / "plain/covers/", tunedock::import::CoverWriting::kAsFound);
    EXPECT_EQ(store.Add(FakeImage("png", 50, 9)), "");
    EXPECT_EQ(store.Failure(), std::make_error_code(std::errc::not_a_directory));
    // This is a different picture, so the empty path comes from the earlier failure and not from a
    // remembered result for the PNG.
    EXPECT_EQ(store.Add(FakeImage("gif", 50, 9)), "") << "nothing more once a write failed";
    EXPECT_EQ(store.Write(), std::make_error_code(std::errc::not_a_directory));
}

}  // namespace
