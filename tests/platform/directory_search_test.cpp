/*
 * Searches a temporary folder with wildcard patterns and compares the names found. Each test
 * starts from the same set of files and folders, whose names differ in letter case, and the
 * results are flattened to strings so that order and kind are checked together.
 */
#include "platform/directory_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "tests/support/run_process.h"

namespace tunedock {
namespace {

// Marks folders with a trailing slash, which no entry name can contain, so a folder can't pass for
// a file.
std::vector<std::u16string> Names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::u16string> names;
    names.reserve(entries.size());
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name + (entry.isDirectory ? u"/" : u""));
    return names;
}

class DirectorySearch : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"b.ttf", "A.TTF", "c.otf", "d.woff", "map.json", "z.Json"})
            std::ofstream(m_folder / file) << "x";
        // A folder with a font's extension shows that matching goes by name and not by kind.
        std::filesystem::create_directory(m_folder / "x.ttf");
        std::filesystem::create_directory(m_folder / "_hidden");
    }
    std::u16string Pattern(const char* wildcard) const { return FromUtf8(m_folder.Path() + "/" + wildcard); }
    testing::TemporaryFolder m_folder;
};

TEST_F(DirectorySearch, MatchesExtensionsWithoutCaseInAscendingOrder) {
    EXPECT_EQ(Names(SearchDirectory(Pattern("*.ttf"))), (std::vector<std::u16string>{u"A.TTF", u"b.ttf", u"x.ttf/"}));
    EXPECT_EQ(Names(SearchDirectory(Pattern("*.json"))), (std::vector<std::u16string>{u"map.json", u"z.Json"}));
    // Six files and two folders make eight.
    EXPECT_EQ(SearchDirectory(Pattern("*.*")).size(), 8u) << "every entry, no . or ..";
}

TEST_F(DirectorySearch, BackslashSeparatesToo) {
    std::u16string pattern = FromUtf8(m_folder.Path()) + u"\\*.otf";
    EXPECT_EQ(Names(SearchDirectory(pattern)), (std::vector<std::u16string>{u"c.otf"}));
    // The folder part keeps its separator as it was written.
    EXPECT_EQ(PatternFolder(pattern), FromUtf8(m_folder.Path()) + u"\\");
}

TEST_F(DirectorySearch, MissingFoldersGiveNothing) {
    EXPECT_TRUE(SearchDirectory(Pattern("missing/*.ttf")).empty());
    // A pattern without a folder part finds nothing; it does not fall back to the current folder.
    EXPECT_TRUE(SearchDirectory(u"*.ttf").empty());
    EXPECT_TRUE(SearchDirectory(Pattern("b.ttf/*.*")).empty()) << "a file is not a folder";
}

}  // namespace
}  // namespace tunedock
