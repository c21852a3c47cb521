// The host's publish rules: which sub-folder a file's type goes to.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"
#include "tests/support/run_process.h"

namespace {

using tunedock::testing::TemporaryFolder;

// A rule is "type|folder". The type is compared without regard to case, and a later match
// overrides an earlier one. Text behind a second "|" is ignored, so "MP3|B|extra" gives "b".
TEST(SubFolders, TheLastMatchingRuleNamesTheSubFolderInLowerCase) {
    struct Case {
        StringArray rules;
        const char16_t* file;
        std::u16string_view subFolder;
    };
    // The type is what follows the last dot of the file name, after either kind of slash, so the
    // dot in "my.music" does not count. "song." has an empty type, which "|dotted" matches, while
    // "README" has none. A rejected folder such as "../x" leaves the earlier match "a" in force.
    // Only a whole ".." step is rejected: "..." and "a..b" are ordinary names.
    const Case cases[] = {
        {{u"JS|Scripts", u"mp3|media"}, u"x.js", u"scripts"},
        {{u"JS|Scripts", u"mp3|media"}, u"C:\\Music\\Song.MP3", u"media"},
        {{u"JS|Scripts", u"mp3|media"}, u"/m/cover.jpg", u""},
        {{u"mp3|a", u"mp3|b"}, u"song.mp3", u"b"},
        {{u"mp3|a", u"ogg|c", u"MP3|B|extra"}, u"song.mp3", u"b"},
        {{u"mp3|media"}, u"C:\\Music\\README", u""},
        {{u"mp3|media"}, u"C:\\my.music\\README", u""},
        {{u"mp3|media"}, u"/my.music/README", u""},
        {{u"mp3|media"}, u"C:song.mp3", u"media"},
        {{u"mp3|media"}, u"song.mp3.bak", u""},
        // Spaces that end a name are not part of its type.
        {{u"mp3|media"}, u"song.mp3  ", u"media"},
        {{u"mp3|media"}, u"/music/song.mp3/ ", u""},
        {{u"|dotted"}, u"song.", u"dotted"},
        {{u"mp3"}, u"song.mp3", u""},
        {{}, u"song.mp3", u""},
        {{u"mp3|media"}, nullptr, u""},
        // A sub-folder that would leave the folder counts as no rule at all.
        {{u"mp3|a", u"mp3|../x"}, u"song.mp3", u"a"},
        {{u"mp3|/abs"}, u"song.mp3", u""},
        {{u"mp3|\\abs"}, u"song.mp3", u""},
        {{u"mp3|a\\..\\..\\b"}, u"song.mp3", u""},
        {{u"mp3|a/.."}, u"song.mp3", u""},
        {{u"mp3|..."}, u"song.mp3", u"..."},
        {{u"mp3|a..b/.c"}, u"song.mp3", u"a..b/.c"},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        StringArray rules = c.rules;
        p.SetPublishFolders(rules);
        // The message tests for null itself, because one case passes a null file name.
        EXPECT_EQ(p.GetPublishSubFolder(c.file), c.subFolder) << (c.file ? tunedock::ToUtf8(c.file) : "null");
    }
}

// The lookup changes the player's own rules as a side effect. "README" has no type, so the search
// ends before that. "a.txt" matches no rule, yet all the rules are lower case afterwards, folder
// names included.
TEST(SubFolders, RulesAreLowerCasedInPlaceOnceAFileHasAnExtension) {
    CArdvaneExtension p;
    StringArray rules = {u"JS|Scripts", u"MP3|Media"};
    p.SetPublishFolders(rules);
    EXPECT_EQ(p.GetPublishSubFolder(u"README"), u"");
    EXPECT_EQ(p.m_arrPublishFolders, rules);
    EXPECT_EQ(p.GetPublishSubFolder(u"a.txt"), u"");
    EXPECT_EQ(p.m_arrPublishFolders, (StringArray{u"js|scripts", u"mp3|media"}));
    EXPECT_EQ(rules, (StringArray{u"JS|Scripts", u"MP3|Media"})) << "the host's array is a copy";
}

// The answer can be put straight behind a root that ends in a slash, which is why it brings its
// own slash at the end. With no matching rule it is empty, without a slash, so the file lands in
// the root itself.
TEST(SubFolders, PrepareImagesFolderCreatesTheSubFolderAndAnswersItWithASlash) {
    TemporaryFolder folder;
    CArdvaneExtension p;
    StringArray rules = {u"mp3|Media/Audio"};
    p.SetPublishFolders(rules);
    std::u16string root = tunedock::FromUtf8(folder / "site/");
    // The folder is created under its lower-case name. On a file system that tells case apart,
    // "Media/Audio" would be another folder than the one the answer names.
    EXPECT_EQ(p.PrepareImagesFolder(root.c_str(), u"C:\\Music\\Song.MP3"), u"media/audio/");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "site/media/audio"));
    std::u16string other = tunedock::FromUtf8(folder / "other/");
    EXPECT_EQ(p.PrepareImagesFolder(other.c_str(), u"cover.jpg"), u"");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "other")) << "the root itself is made";
}

// A root folder set by the host wins over the one passed in. Setting null clears it, so the passed
// folder counts again, and a null argument reads as empty text.
TEST(SubFolders, RootAndSharedFoldersAreTheHostsTexts) {
    CArdvaneExtension p;
    EXPECT_EQ(p.GetPublishRoot(u"/site/"), u"/site/");
    EXPECT_EQ(p.GetPublishRoot(nullptr), u"");
    p.SetRootFolder(u"/media-root/");
    p.SetSharedFolder(u"../shared/");
    EXPECT_EQ(p.GetPublishRoot(u"/site/"), u"/media-root/");
    EXPECT_EQ(p.GetSharedFolder(), u"../shared/");
    p.SetRootFolder(nullptr);
    EXPECT_EQ(p.GetPublishRoot(u"/site/"), u"/site/");
}

}  // namespace
