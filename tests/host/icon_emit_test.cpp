// The host's icon rows of emit, run as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/host/host_process.h"
#include "tests/icons/path_box.h"
#include "tests/support/run_process.h"

namespace {

using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::TemporaryFolder;

// Asks emit for icon paths, icon maps, glyphs and font families, passing the fixture icon folders
// on each command line. Emit checks that the host succeeded, and the tests then compare the text
// it returned or measure the path it describes.
const std::string kLibrary = TUNEDOCK_FIXTURES_DIR "/icons/library";
const std::string kFontAwesome = TUNEDOCK_FIXTURES_DIR "/icons/font-awesome";

class IconEmit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Host({"new", m_project}).exitCode, 0); }
    ProcessResult Emit(const std::string& what) {
        ProcessResult result =
            Host({"emit", what, m_project, "--font-library", kLibrary, "--font-awesome", kFontAwesome});
        EXPECT_EQ(result.exitCode, 0) << what << ": " << result.err;
        return result;
    }
    TemporaryFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialized in order of
    // declaration.
    std::string m_project = m_folder / "player.tunedock";
};

TEST_F(IconEmit, SvgOfTheProjectsIconFont) {
    std::string path = Emit("svg:play").out;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '\n');
    // The line break ends the output and is not path data, so it goes before the path is measured.
    path.pop_back();
    std::optional<tunedock::testing::PathBox> box =
        tunedock::testing::ReadPathBox(std::u16string(path.begin(), path.end()));
    ASSERT_TRUE(box) << path;
    // A sum of 1024 puts the middle of the icon at 512. The Display path below is centred the same
    // way: it runs from x 192 to 832.
    EXPECT_NEAR(box->minX + box->maxX, 1024, 1);
    EXPECT_EQ(Emit("svg:Display").out, "M192 128l640 384-640 384V128z\n");
    EXPECT_EQ(Emit("svg:").out, "");
}

TEST_F(IconEmit, MapsGlyphsAndFamilies) {
    std::string material = Emit("iconmap:Material Icons").out;
    EXPECT_EQ(std::count(material.begin(), material.end(), '\n'), 932);
    EXPECT_EQ(material.substr(0, 17), "3d rotation|e84d\n");
    EXPECT_EQ(Emit("iconmap:Material Mapped").out.substr(0, 17), "3d Rotation|e84d\n") << "read from its .ijmap";
    EXPECT_EQ(Emit("glyph:Material Icons:play arrow").out, "\xEE\x80\xB7\n");
    // An unknown icon is no error: the exit code is still 0 and the output has not even a line
    // break.
    EXPECT_EQ(Emit("glyph:Json Icons:missing").out, "");
    EXPECT_EQ(Emit("family:Json Icons").out, "FontAwesome\n");
}

}  // namespace
