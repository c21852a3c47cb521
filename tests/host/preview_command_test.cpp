// tunedock preview, run as a user runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "tests/host/host_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

using ::testing::HasSubstr;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;

// Reads four bytes, highest first: 00 00 03 20 gives 3 * 256 + 32 = 800. The cast matters because
// char may be signed, and a byte above 127 would then set all the higher bits. at() throws if the
// text ends too early.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

// Width, height and horizontal pixels per metre from a PNG's header chunks.
struct PngFacts {
    // Zero stands for a value that was not found, so a broken picture fails the comparisons in the
    // tests.
    std::uint32_t width = 0, height = 0, pixelsPerMetre = 0;
};
PngFacts FactsOf(const std::string& png) {
    PngFacts facts;
    // The signature takes 8 bytes, then the first chunk has 4 of length, 4 of type, 4 of width and
    // 4 of height. That puts IHDR at 12, the width at 16 and the height at 20, and needs 24 bytes
    // in all.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return facts;
    facts.width = BigEndian(png, 16);
    facts.height = BigEndian(png, 20);
    std::size_t physical = png.find("pHYs");
    // The chunk's data follow its four-letter type, and the horizontal resolution comes first in
    // them.
    if (physical != std::string::npos) facts.pixelsPerMetre = BigEndian(png, physical + 4);
    return facts;
}

class PreviewCommand : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running without a project.
    void SetUp() override { ASSERT_EQ(Host({"new", m_project}).exitCode, 0); }
    // The folder has to be declared before the two paths, which are built from it in the order of
    // declaration.
    TemporaryFolder m_folder;
    std::string m_project = m_folder / "player.tunedock";
    std::string m_picture = m_folder / "preview.png";
};

TEST_F(PreviewCommand, WritesAPngOfTheRequestedSizeAndPrintsItsPath) {
    // With no options the picture is 800 by 120 at 96 dots per inch. PNG stores dots per metre: 96
    // / 0.0254 is 3779.5, rounded to 3780.
    ProcessResult drawn = Host({"preview", m_project, m_picture});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.out, m_picture + "\n");
    PngFacts facts = FactsOf(ReadFileBytes(m_picture));
    EXPECT_EQ(facts.width, 800u);
    EXPECT_EQ(facts.height, 120u);
    EXPECT_EQ(facts.pixelsPerMetre, 3780u) << "96 dots per inch";

    // Options stand before, between and after the two arguments. The same file is written again,
    // so the new size also shows that an existing picture is replaced. 144 / 0.0254 is 5669.3,
    // rounded to 5669.
    drawn = Host({"preview", "--size", "400x200", m_project, "--id", "3", m_picture, "--dpi", "144"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    facts = FactsOf(ReadFileBytes(m_picture));
    EXPECT_EQ(facts.width, 400u);
    EXPECT_EQ(facts.height, 200u);
    EXPECT_EQ(facts.pixelsPerMetre, 5669u);
}

TEST_F(PreviewCommand, BadSizesAndResolutionsAreUsageErrors) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // The first case of each option checks the whole message with its range, the others that the
    // refused value is quoted. 20000 is above the limit of 16384, "800x120px" has text left over
    // after the number, and 99999999999 does not fit a 32-bit integer.
    const Case cases[] = {
        {{"--size", "0x120"}, "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '0x120'"},
        {{"--size", "800"}, "not '800'"},
        {{"--size", "800x-5"}, "not '800x-5'"},
        {{"--size", "800x120px"}, "not '800x120px'"},
        {{"--size", "20000x120"}, "not '20000x120'"},
        {{"--size", "x"}, "not 'x'"},
        {{"--size"}, "--size needs a value"},
        {{"--dpi", "0"}, "--dpi needs a whole number from 1 to 4800, not '0'"},
        {{"--dpi", "-96"}, "not '-96'"},
        {{"--dpi", "ninety"}, "not 'ninety'"},
        {{"--dpi", "99999999999"}, "not '99999999999'"},
    };
    for (const Case& c : cases) {
        // The options go last, so that a bare "--size" ends the line and has no value to take.
        std::vector<std::string> call = {"preview", m_project, m_picture};
        call.insert(call.end(), c.options.begin(), c.options.end());
        ProcessResult result = Host(call);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // No case draws anything, so a picture here would mean that the options were checked too
        // late.
        EXPECT_FALSE(std::filesystem::exists(m_picture)) << c.message;
    }
    // Too few and too many arguments give the same status 2 as a bad value.
    EXPECT_EQ(Host({"preview", m_project}).exitCode, 2);
    EXPECT_EQ(Host({"preview", m_project, m_picture, "extra.png"}).exitCode, 2);
}

TEST_F(PreviewCommand, AnUnwritableOutputOrAMissingProjectFails) {
    // The command line is correct here, so the status is 1 and not the 2 of a usage error. The
    // missing folders are not created for the user.
    ProcessResult result = Host({"preview", m_project, m_folder / "no/such/folder/p.png"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("no/such/folder/p.png: cannot write: No such file or directory"));
    result = Host({"preview", m_folder / "missing.tunedock", m_picture});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("missing.tunedock: cannot open"));
    EXPECT_FALSE(std::filesystem::exists(m_picture));
}

}  // namespace
