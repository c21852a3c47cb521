/*
 * Checks how WriteResourceFile puts the player script embedded in the module on disk, by comparing
 * the bytes it writes with the bundle from the build's output folder. Each test works in its own
 * temporary folder and looks at both the number returned and what the folder then holds.
 */
#include "publish/resource_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources.h"
#include "platform/text.h"
#include "tests/publish/publish_files.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;

// The player script as the build bundled it, which the module embeds.
const std::string kScriptSource = std::string(TUNEDOCK_BINARY_DIR) + "/output/web/tunedock.min.js";

int WriteScript(const std::string& folder, std::u16string_view name = u"tunedock.min.js") {
    return tunedock::WriteResourceFile(name, u"JS", tunedock::FromUtf8(folder));
}

TEST(ResourceFile, WritesTheEmbeddedScriptByteForByteUnderItsLowerCaseName) {
    TemporaryFolder folder;
    fs::create_directories(folder / "Site/Scripts");
    EXPECT_EQ(WriteScript(folder / "Site/Scripts/", u"TUNEDOCK.MIN.JS"), 1);
    EXPECT_EQ(ReadFileBytes(folder / "Site/Scripts/tunedock.min.js"), ReadFileBytes(kScriptSource));
    EXPECT_FALSE(fs::exists(folder / "site")) << "the folder keeps its case";

    // An existing file is replaced whole, and extra slashes at the end of the folder do no harm.
    tunedock::testing::WriteFileBytes(folder / "Site/tunedock.min.js", "an old script");
    EXPECT_EQ(WriteScript(folder / "Site///"), 1);
    EXPECT_EQ(ReadFileBytes(folder / "Site/tunedock.min.js"), ReadFileBytes(kScriptSource));
}

TEST(ResourceFile, AFileErrorAnswersZeroAndAMissingResourceWritesNothing) {
    TemporaryFolder folder;
    EXPECT_EQ(WriteScript(folder / "missing/"), 0);
    // An unknown resource does not count as a file error: the answer is still 1, so 1 alone does
    // not prove that a file was made.
    EXPECT_EQ(tunedock::WriteResourceFile(u"other.js", u"JS", tunedock::FromUtf8(folder.Path())), 1);
    EXPECT_TRUE(fs::is_empty(folder.Path()));

    tunedock::testing::ReadOnlyFolderFileSystem readOnly(folder.Path());
    tunedock::testing::ScopedFileSystem files(readOnly);
    EXPECT_EQ(WriteScript(folder.Path()), 0);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
