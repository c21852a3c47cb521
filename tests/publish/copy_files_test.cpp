// Publishing's files on a real disk: media copied by the rules, the script
// beside the page, nothing lost and nothing written outside the targets.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "platform/text.h"
#include "tests/publish/publish_files.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::WriteFileBytes;

const std::string kScriptSource = std::string(TUNEDOCK_FIXTURES_DIR) + "/../../output/runtime/tunedock.min.js";

// Every file and folder under a folder, relative to it, in name order.
std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
    std::sort(entries.begin(), entries.end());
    return entries;
}

class CopyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(m_folder / "music");
        for (const char* name : {"Song.MP3", "Front.JPG", "README", "other.ogg"})
            WriteFileBytes(m_folder / ("music/" + std::string(name)), std::string("bytes of ") + name);
        m_player.m_arrTracks.clear();
    }

    std::u16string Path(const std::string& relative) const { return tunedock::FromUtf8(m_folder / relative); }
    std::u16string Track(const std::string& audio, const std::string& cover = "") const {
        auto local = [this](const std::string& path) {
            return path.empty() || path.find(':') != std::string::npos ? tunedock::FromUtf8(path) : Path(path);
        };
        return local(audio) + u"|Title|Artist|" + local(cover) + u"|Genre";
    }
    void Rules(StringArray rules) { m_player.SetPublishFolders(rules); }
    int Publish(const std::string& site = "site/") { return m_player.CopyFiles(Path(site).c_str(), u"ignored"); }
    std::string Read(const std::string& relative) const { return ReadFileBytes(m_folder / relative); }

    tunedock::testing::TemporaryFolder m_folder;
    CArdvaneExtension m_player;
};

TEST_F(CopyFiles, WithoutRulesEverythingGoesIntoThePageFolder) {
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG")};
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"Front.JPG", "Song.MP3", "tunedock.min.js"}));
    EXPECT_EQ(Read("site/Song.MP3"), "bytes of Song.MP3");
    EXPECT_EQ(Read("site/tunedock.min.js"), ReadFileBytes(kScriptSource));
}

TEST_F(CopyFiles, RulesAndARootFolderSortMediaWhileTheScriptStaysWithThePage) {
    Rules({u"JS|Scripts", u"mp3|media"});
    m_player.SetRootFolder(Path("root/").c_str());
    m_player.m_arrTracks = {
        Track("music/Song.MP3", "music/Front.JPG"),
        Track("HTTPS://host/a.mp3", "http://host/c.jpg"),
        Track("music/http:cache.mp3"),
        Track("music/missing.mp3", "music/missing.jpg"),
        Track("music/README"),
        Track("", "music/other.ogg"),
    };
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(m_folder / "root"),
              (std::vector<std::string>{"Front.JPG", "README", "media/", "media/Song.MP3", "other.ogg"}));
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"scripts/", "scripts/tunedock.min.js"}));
    EXPECT_EQ(Read("root/media/Song.MP3"), "bytes of Song.MP3");
    EXPECT_EQ(Read("site/scripts/tunedock.min.js"), ReadFileBytes(kScriptSource));
}

TEST_F(CopyFiles, PublishingIntoTheFolderThatHoldsTheMediaLosesNothing) {
    Rules({u"mp3|music"});
    m_player.SetRootFolder(Path("").c_str());
    m_player.m_arrTracks = {Track("music/Song.MP3"), Track("music//Song.MP3")};
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Read("music/Song.MP3"), "bytes of Song.MP3");
    EXPECT_EQ(Tree(m_folder / "music"), (std::vector<std::string>{"Front.JPG", "README", "Song.MP3", "other.ogg"}));
}

TEST_F(CopyFiles, AReadOnlyTargetFolderSkipsItsFilesAndCopiesTheOthers) {
    Rules({u"mp3|media"});
    fs::create_directories(m_folder / "site/media");
    fs::permissions(m_folder / "site/media", fs::perms::owner_read | fs::perms::owner_exec);
    tunedock::testing::ReadOnlyFolderFileSystem readOnly(m_folder / "site/media");
    std::optional<tunedock::testing::ScopedFileSystem> files;
    if (geteuid() == 0) files.emplace(readOnly);
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG"), Track("music/README")};

    EXPECT_EQ(Publish(), 1);
    fs::permissions(m_folder / "site/media", fs::perms::owner_all);
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"Front.JPG", "README", "media/", "tunedock.min.js"}));
}

TEST_F(CopyFiles, NamesThatWouldLeaveTheTargetFolderAreSkipped) {
    WriteFileBytes(m_folder / "music/weird\\..", "a file whose Windows name part is ..");
    WriteFileBytes(m_folder / "music/dot\\.", "a file whose Windows name part is .");
    tunedock::testing::RecordingFileSystem recording;
    tunedock::testing::ScopedFileSystem files(recording);
    m_player.m_arrTracks = {Track("music/weird\\.."), Track("music/dot\\."), Track("music/"), Track(""),
                            Track("music/README", "music/README")};
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(recording.copies, (std::vector<std::string>{m_folder / "site/README", m_folder / "site/README"}))
        << "the same file named twice is copied twice";
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"README", "tunedock.min.js"}));
    EXPECT_EQ(Tree(m_folder.Path()).size(), Tree(m_folder / "music").size() + 4) << "music/, site/ and site's two";
}

}  // namespace
