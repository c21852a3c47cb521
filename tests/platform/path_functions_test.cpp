/*
 * Checks the path helpers as text rules and, for folder creation, on a real temporary folder.
 * Slash and backslash both separate names, whatever the platform, because paths of either style
 * occur. The text helpers work on the string alone; none of their cases needs a file to exist.
 */
#include "platform/path_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/text.h"
#include "tests/support/run_process.h"

namespace {

using tunedock::testing::TemporaryFolder;

// The scheme must include its colon, which is why httpx: and http// fail, but it need not stand at
// the start: a folder path with http: inside counts as a web address.
TEST(PathFunctions, WebAddressesContainTheSchemeAnywhereInAnyCase) {
    struct Case {
        std::u16string_view text;
        bool web;
    };
    const Case cases[] = {
        {u"https://host/a.mp3", true},
        {u"HTTPS://HOST/A.MP3", true},
        {u"Http://h", true},
        {u"C:\\http:\\a.mp3", true},
        {u"/data/https:cache/a", true},
        {u"http:", true},
        {u"", false},
        {u"C:\\Music\\Song.mp3", false},
        {u"httpx://h/a", false},
        {u"ftp://host/a.mp3", false},
        {u"http//host", false},
        {u"htt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tunedock::IsWebAddress(c.text), c.web) << tunedock::ToUtf8(c.text);
}

// A path ending in a separator has an empty name. That and the two dot names are what
// IsPlainFileName refuses, while three dots or a leading dot make an ordinary name.
TEST(PathFunctions, FileNamesFollowTheLastSlashOrBackslash) {
    struct Case {
        std::u16string_view path;
        std::u16string_view name;
    };
    const Case cases[] = {
        {u"C:\\Music\\My Song.mp3", u"My Song.mp3"},
        {u"/home/listener/Music/song.mp3", u"song.mp3"},
        {u"music/live\\mixed/set.ogg", u"set.ogg"},
        {u"song.mp3", u"song.mp3"},
        {u"C:\\Music\\", u""},
        {u"", u""},
        {u"/a/..", u".."},
    };
    for (const Case& c : cases) EXPECT_EQ(tunedock::ExtractFileName(c.path), c.name) << tunedock::ToUtf8(c.path);
    for (std::u16string_view name : {u"", u".", u".."}) EXPECT_FALSE(tunedock::IsPlainFileName(name));
    for (std::u16string_view name : {u"...", u".hidden", u"a.mp3"}) EXPECT_TRUE(tunedock::IsPlainFileName(name));
}

// No dot in the last name gives no value, but a dot at the end gives an empty extension, so
// callers can tell README from song. apart. Unlike FindMediaType, a bare .mp3 has the extension
// mp3. Case and a space after the dot are kept.
TEST(PathFunctions, AFileNamesTypeFollowsItsLastDotWithoutTrailingSpaces) {
    struct Case {
        std::string_view path;
        std::optional<std::string_view> extension;
    };
    const Case cases[] = {
        {"song.mp3", "mp3"},      {"/m/Live.Set.FLAC", "FLAC"},
        {"C:\\m\\a.ogg", "ogg"},  {"song.mp3 ", "mp3"},
        {"song.mp3   ", "mp3"},   {"song. mp3", " mp3"},
        {"README", std::nullopt}, {"my.music/README", std::nullopt},
        {"C:song", std::nullopt}, {"song.", ""},
        {".mp3", "mp3"},          {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tunedock::FileExtension(c.path), c.extension) << c.path;
}

TEST(PathFunctions, CreateFolderPathMakesEveryLevel) {
    TemporaryFolder folder;
    std::u16string path = tunedock::FromUtf8(folder / "site/media/covers/");
    // The result tells whether the last creation made a folder, not whether the folder exists.
    // False is therefore expected here, and the next line looks at the disk.
    EXPECT_FALSE(tunedock::CreateFolderPath(path)) << "the last creation, of the path with its slash, finds it made";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "site/media/covers"));
    // Without the trailing slash the last level is the one newly made, so the answer is true,
    // although the levels above it already exist.
    EXPECT_TRUE(tunedock::CreateFolderPath(tunedock::FromUtf8(folder / "site/media/new")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "site/media/new"));
    EXPECT_FALSE(tunedock::CreateFolderPath(u""));
}

}  // namespace
