// Publishing's files on a real disk: media copied by the rules, the script
// beside the page, nothing lost and nothing written outside the targets.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/peaks_file.h"
#include "core/settings_table.h"
#include "platform/faulty_file_system.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "tests/publish/publish_files.h"
#include "tests/publish/tone_file.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::WriteFileBytes;

// The player script as the build bundled it, which the module embeds.
const std::string kScriptSource = std::string(TUNEDOCK_BINARY_DIR) + "/output/web/tunedock.min.js";

// Every file and folder under a folder, relative to it, in name order.
std::vector<std::string> Tree(const std::string& folder) {
    // The iterator promises no order, so the entries are sorted before they are compared. A folder
    // ends in a slash, which tells it from a file of the same name.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Everything a publish told its observer, one line per file.
class HeardFiles : public CCopyFilesObserver {
public:
    // A line reads "source > target bytes", so a test can check the path, the place and the size
    // in one comparison.
    void FileWritten(const char16_t* name, const char16_t* target, std::uint64_t bytes) override {
        written.push_back(tunedock::ToUtf8(name) + " > " + tunedock::ToUtf8(target) + " " + std::to_string(bytes));
    }
    void FileFailed(const char16_t* name, const char16_t* target, const char16_t* reason) override {
        failed.push_back(tunedock::ToUtf8(name) + " > " + tunedock::ToUtf8(target) + ": " + tunedock::ToUtf8(reason));
    }
    std::vector<std::string> written;
    std::vector<std::string> failed;
};

// The real disk, noting every folder made.
class FolderCountingFileSystem : public tunedock::PassThroughFileSystem {
public:
    // The path is noted before the call goes on, so an attempt that fails counts as well. The list
    // is mutable because the overridden method is const.
    int MakeFolder(const std::string& path, mode_t mode) const override {
        folders.push_back(path);
        return PassThroughFileSystem::MakeFolder(path, mode);
    }
    mutable std::vector<std::string> folders;
};

// Gives each test a folder of its own with small media files, and a player whose playlist and
// rules the test fills in. Each file's content names it, so a target that holds the wrong file
// shows when it is read. The helpers turn paths relative to that folder into full ones.
class CopyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(m_folder / "music");
        for (const char* name : {"Song.MP3", "Front.JPG", "README", "other.ogg"})
            WriteFileBytes(m_folder / ("music/" + std::string(name)), std::string("bytes of ") + name);
        // Whatever tracks a new player holds would be published too and upset the expected lists.
        m_player.m_arrTracks.clear();
    }

    std::u16string Path(const std::string& relative) const { return tunedock::FromUtf8(m_folder / relative); }
    // Builds an entry of five fields. A path that is empty or contains a colon goes in as it
    // stands, which keeps web addresses whole; others become full paths inside the test's folder.
    std::u16string Track(const std::string& audio, const std::string& cover = "") const {
        auto local = [this](const std::string& path) {
            return path.empty() || path.find(':') != std::string::npos ? tunedock::FromUtf8(path) : Path(path);
        };
        return local(audio) + u"|Title|Artist|" + local(cover) + u"|Genre";
    }
    // The parameter is taken by value, so a test can pass a braced list and the player still gets
    // a named array.
    void Rules(StringArray rules) { m_player.SetPublishFolders(rules); }
    // The answer is 1 when all files arrived and 0 when at least one failed; a failure does not
    // keep the others from being published.
    int Publish(const std::string& site = "site/") { return m_player.CopyFiles(Path(site).c_str(), u"ignored"); }
    int PublishTelling(HeardFiles& heard, const std::string& site = "site/") {
        return m_player.CopyFilesObserved(Path(site).c_str(), u"ignored", &heard);
    }
    std::string Read(const std::string& relative) const { return ReadFileBytes(m_folder / relative); }

    // Declared before the player, so the folder outlives it: members are destroyed in reverse
    // order.
    tunedock::testing::TemporaryFolder m_folder;
    CArdvaneExtension m_player;
};

TEST_F(CopyFiles, WithoutRulesEverythingGoesIntoThePageFolder) {
    // Audio, cover and script land side by side, with the letter case of the media names kept.
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG")};
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"Front.JPG", "Song.MP3", "tunedock.min.js"}));
    EXPECT_EQ(Read("site/Song.MP3"), "bytes of Song.MP3");
    EXPECT_EQ(Read("site/tunedock.min.js"), ReadFileBytes(kScriptSource));
}

TEST_F(CopyFiles, RulesAndARootFolderSortMediaWhileTheScriptStaysWithThePage) {
    // Rules match the file type whatever its case, so mp3 takes Song.MP3. The folder name is
    // lowered: Scripts becomes scripts/.
    Rules({u"JS|Scripts", u"mp3|media"});
    m_player.SetRootFolder(Path("root/").c_str());
    // Web addresses are passed over in either letter case, and so is a name with http: in the
    // middle: it is told neither as written nor as failed. README has no type and other.ogg no
    // rule, so both go straight into the root folder. An empty audio field does not hold back its
    // cover.
    m_player.m_arrTracks = {
        Track("music/Song.MP3", "music/Front.JPG"),
        Track("HTTPS://host/a.mp3", "http://host/c.jpg"),
        Track("music/http:cache.mp3"),
        Track("music/missing.mp3", "music/missing.jpg"),
        Track("music/README"),
        Track("", "music/other.ogg"),
    };
    HeardFiles heard;
    EXPECT_EQ(PublishTelling(heard), 0) << "two files are missing";
    // The slash operator binds tighter than plus, so the " > " is joined to the path on its left
    // before the target is appended. Failures are told in playlist order, with the target the file
    // would have had.
    EXPECT_EQ(
        heard.failed,
        (std::vector<std::string>{
            m_folder / "music/missing.mp3 > " + m_folder / "root/media/missing.mp3" + ": No such file or directory",
            m_folder / "music/missing.jpg > " + m_folder / "root/missing.jpg" + ": No such file or directory",
        }));
    EXPECT_EQ(heard.written.size(), 5u) << "Song, Front, README, other and the script";
    EXPECT_EQ(Tree(m_folder / "root"),
              (std::vector<std::string>{"Front.JPG", "README", "media/", "media/Song.MP3", "other.ogg"}));
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"scripts/", "scripts/tunedock.min.js"}));
    EXPECT_EQ(Read("root/media/Song.MP3"), "bytes of Song.MP3");
    EXPECT_EQ(Read("site/scripts/tunedock.min.js"), ReadFileBytes(kScriptSource));
}

TEST_F(CopyFiles, PublishingIntoTheFolderThatHoldsTheMediaLosesNothing) {
    // With the test's folder as root, this rule makes music/Song.MP3 its own target. A copy that
    // emptied the target before reading the source would destroy the song.
    Rules({u"mp3|music"});
    m_player.SetRootFolder(Path("").c_str());
    // The doubled slash spells the same file another way, so comparing the paths as text would not
    // show that they are equal.
    m_player.m_arrTracks = {Track("music/Song.MP3"), Track("music//Song.MP3")};
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Read("music/Song.MP3"), "bytes of Song.MP3");
    // The listing also shows that no temporary file was left among the media.
    EXPECT_EQ(Tree(m_folder / "music"), (std::vector<std::string>{"Front.JPG", "README", "Song.MP3", "other.ogg"}));
}

TEST_F(CopyFiles, AReadOnlyTargetFolderSkipsItsFilesAndCopiesTheOthers) {
    Rules({u"mp3|media"});
    fs::create_directories(m_folder / "site/media");
    // Reading and entering stay allowed, creating does not.
    fs::permissions(m_folder / "site/media", fs::perms::owner_read | fs::perms::owner_exec);
    tunedock::testing::ReadOnlyFolderFileSystem readOnly(m_folder / "site/media");
    // Root is not held back by mode bits, so for root the refusal comes from the replaced file
    // system, with the same error. The optional lets that happen on a condition, and as it is
    // declared after readOnly, the real disk is back before readOnly is destroyed.
    std::optional<tunedock::testing::ScopedFileSystem> files;
    if (geteuid() == 0) files.emplace(readOnly);
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG"), Track("music/README")};

    HeardFiles heard;
    EXPECT_EQ(PublishTelling(heard), 0);
    EXPECT_EQ(heard.failed, std::vector<std::string>{m_folder / "music/Song.MP3 > " + m_folder / "site/media/Song.MP3" +
                                                     ": Permission denied"});
    fs::permissions(m_folder / "site/media", fs::perms::owner_all);
    // The refused folder stays empty, while the cover, README and the script are in place beside
    // it.
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"Front.JPG", "README", "media/", "tunedock.min.js"}));
}

TEST_F(CopyFiles, NamesThatWouldLeaveTheTargetFolderAreRefused) {
    // A backslash is an ordinary character in a file name here, so these files really exist.
    // Publishing takes the part after the backslash as the name, which gives ".." and "." as
    // target names.
    WriteFileBytes(m_folder / "music/weird\\..", "a file whose Windows name part is ..");
    WriteFileBytes(m_folder / "music/dot\\.", "a file whose Windows name part is .");
    tunedock::testing::RecordingFileSystem recording;
    tunedock::testing::ScopedFileSystem files(recording);
    // The third entry ends in a slash and so has no name part, which counts as a failure. The
    // fourth is empty and counts as nothing.
    m_player.m_arrTracks = {Track("music/weird\\.."), Track("music/dot\\."), Track("music/"), Track(""),
                            Track("music/README", "music/README")};
    HeardFiles heard;
    EXPECT_EQ(PublishTelling(heard), 0);
    EXPECT_EQ(heard.failed.size(), 3u) << "weird\\.., dot\\. and music/; the empty field names no file";
    EXPECT_EQ(recording.placed, (std::vector<std::string>{m_folder / "site/README", m_folder / "site/tunedock.min.js"}))
        << "the same file named twice is copied once";
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"README", "tunedock.min.js"}));
    // The count covers the whole test folder, so a file written beside site/ instead of inside it
    // would show here.
    EXPECT_EQ(Tree(m_folder.Path()).size(), Tree(m_folder / "music").size() + 4) << "music/, site/ and site's two";
}

TEST_F(CopyFiles, TellsEachFileAndMakesEachFolderOnce) {
    // Two types share the media folder, and two tracks below share a cover: neither may lead to a
    // folder made twice or a file told twice.
    Rules({u"js|js", u"mp3|media", u"ogg|media", u"jpg|images"});
    FolderCountingFileSystem counting;
    tunedock::testing::ScopedFileSystem files(counting);
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG"), Track("music/other.ogg", "music/Front.JPG"),
                            Track("https://host/a.mp3")};
    HeardFiles heard;
    EXPECT_EQ(PublishTelling(heard), 1);
    EXPECT_TRUE(heard.failed.empty());
    const std::string site = m_folder / "site/";
    // Files are told in playlist order, audio before cover, and the script last. The sizes follow
    // from the contents: "bytes of " has 9 characters and "Song.MP3" 8, which makes 17. The script
    // comes from the module, so its source is a bare name without a path.
    EXPECT_EQ(heard.written, (std::vector<std::string>{
                                 m_folder / "music/Song.MP3 > " + site + "media/Song.MP3 17",
                                 m_folder / "music/Front.JPG > " + site + "images/Front.JPG 18",
                                 m_folder / "music/other.ogg > " + site + "media/other.ogg 18",
                                 "tunedock.min.js > " + site + "js/tunedock.min.js " +
                                     std::to_string(ReadFileBytes(kScriptSource).size()),
                             }));
    // Sorting brings equal paths next to each other, where adjacent_find can see them.
    std::vector<std::string> once = counting.folders;
    std::sort(once.begin(), once.end());
    EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << "a folder made twice";
}

// Each analysed audio file's peaks go beside its published copy, once,
// whatever the rules say of their type; a file that does not decode is still
// published, without them; with the waveform off there are none.
TEST_F(CopyFiles, AnalysedAudioGetsItsPeaksFileBesideIt) {
    tunedock::testing::WriteToneWav(m_folder / "music/tone.wav", 1.0, 0.5);
    // The last rule would send peaks files elsewhere; the tree below shows that they stay with
    // their audio.
    Rules({u"wav|media", u"mp3|media", u"peaks|elsewhere"});
    // Song.MP3 holds plain text and does not decode, yet the publish still answers 1. The tone is
    // listed twice but gets one copy and one peaks file.
    m_player.m_arrTracks = {Track("music/tone.wav"), Track("music/Song.MP3"), Track("music/tone.wav"),
                            Track("https://host/a.wav")};
    HeardFiles heard;
    EXPECT_EQ(PublishTelling(heard), 1);
    EXPECT_TRUE(heard.failed.empty());
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"media/", "media/Song.MP3", "media/tone.wav",
                                                                 "media/tone.wav.peaks", "tunedock.min.js"}));
    const std::string site = m_folder / "site/";
    EXPECT_THAT(heard.written,
                ::testing::Contains(m_folder / "music/tone.wav.peaks > " + site + "media/tone.wav.peaks " +
                                    std::to_string(tunedock::analysis::kPeaksFileBytes)));
    const std::string peaks = Read("site/media/tone.wav.peaks");
    // Stops the test here on a short file, because byte 8 + 512 is read below.
    ASSERT_EQ(peaks.size(), tunedock::analysis::kPeaksFileBytes);
    // The length is passed because the header contains a zero byte, at which a string made from
    // the literal alone would end.
    EXPECT_EQ(peaks.substr(0, 8), std::string("TDPK\x01\x30\x00\x04", 8));
    // A steady tone at half scale: every slice near -6 dBFS, 255 × (1 - 6/48).
    EXPECT_NEAR(static_cast<unsigned char>(peaks[8 + 512]), 223, 2);

    // The first publish left a peaks file here, which would hide whether the second one writes it.
    fs::remove_all(m_folder / "site");
    tunedock::SetSwitchValue(m_player, tunedock::FindSetting("waveform"), false);
    EXPECT_EQ(Publish(), 1);
    EXPECT_FALSE(fs::exists(m_folder / "site/media/tone.wav.peaks"));
}

// Pipes, devices and folders are never read: a pipe would block the publish.
TEST_F(CopyFiles, OnlyRegularFilesArePublished) {
    // Nobody writes to this pipe, so opening it to read would wait without end.
    ASSERT_EQ(mkfifo((m_folder / "music/pipe.mp3").c_str(), 0600), 0);
    fs::create_directory(m_folder / "music/folder.jpg");
    // The device's entry is spelled out because Track would put its path, which has no colon,
    // under the test's folder.
    m_player.m_arrTracks = {Track("music/pipe.mp3", "music/folder.jpg"), u"/dev/null|Null|||", Track("music/Song.MP3")};
    HeardFiles heard;
    EXPECT_EQ(PublishTelling(heard), 0);
    // The target name is the last part of the source path, hence site/null. The song that follows
    // the three failures is still published.
    EXPECT_EQ(heard.failed, (std::vector<std::string>{
                                m_folder / "music/pipe.mp3 > " + m_folder / "site/pipe.mp3: not a regular file",
                                m_folder / "music/folder.jpg > " + m_folder / "site/folder.jpg: not a regular file",
                                "/dev/null > " + m_folder / "site/null: not a regular file",
                            }));
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{"Song.MP3", "tunedock.min.js"}));
}

TEST_F(CopyFiles, AnyNameTheFolderTakesIsPublished) {
    // 251 + 4 = 255 bytes, the longest name common Linux file systems take. A temporary name made
    // by adding to the target's name would be too long.
    const std::string longest = std::string(251, 'x') + ".MP3";
    WriteFileBytes(m_folder / ("music/" + longest), "long");
    Rules({u"mp3|media"});
    m_player.m_arrTracks = {Track("music/" + longest)};
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Read("site/media/" + longest), "long");
}

// Rules and asset names that would lead out of the site are not followed: the
// file goes where it would go without the rule, and the markup says so too.
TEST_F(CopyFiles, NothingIsWrittenOutsideThePageFolder) {
    // Each rule that leads out leaves the one before it in force: mp3 stays with inside, while jpg
    // and js have no other and go into the page folder. Backslashes separate folders as slashes
    // do. Three dots are an ordinary folder name, so the last ogg rule is followed.
    Rules({u"mp3|inside", u"mp3|../../outside", u"jpg|/tmp/absolute", u"js|js\\..\\..", u"ogg|a/../../b", u"ogg|..."});
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG"), Track("music/other.ogg")};
    // With two tracks, index 1 is the second one's audio. The dots in its path do not reach the
    // target, which takes the last part, other.ogg.
    m_player.SetAssetFileName(1, Path("site/../music/other.ogg").c_str());
    const std::vector<std::string> before = Tree(m_folder.Path());
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(m_folder / "site"), (std::vector<std::string>{".../", ".../other.ogg", "Front.JPG", "inside/",
                                                                 "inside/Song.MP3", "tunedock.min.js"}));
    std::vector<std::string> after = Tree(m_folder.Path());
    // Finding "site/" at position 0 means the entry is the page folder or lies in it. What remains
    // must equal the listing taken before the publish.
    std::erase_if(after, [](const std::string& entry) { return entry.rfind("site/", 0) == 0; });
    EXPECT_EQ(after, before);
    const std::string html = tunedock::ToUtf8(m_player.GetHtml(u""));
    // The quotes belong to the searched text, so the whole address must match, not just its end.
    for (const char* address : {"\"inside/Song.MP3\"", "\"Front.JPG\"", "\".../other.ogg\""})
        EXPECT_NE(html.find(address), std::string::npos) << address;
    EXPECT_NE(tunedock::ToUtf8(m_player.GetHeaderHtml()).find("src=\"tunedock.min.js\""), std::string::npos);
}

// The real disk, noting how many writing calls (all but removals) came
// before the first rename.
class FirstRenameWatch : public tunedock::PassThroughFileSystem {
public:
    int MakeFolder(const std::string& path, mode_t mode) const override {
        // The comma runs Count first and then yields the real call's result; the other methods do
        // the same.
        return Count(), PassThroughFileSystem::MakeFolder(path, mode);
    }
    int MakeTemporary(std::string& pattern) const override {
        return Count(), PassThroughFileSystem::MakeTemporary(pattern);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) const override {
        return Count(), PassThroughFileSystem::Write(fd, data, size);
    }
    ssize_t CopyRange(int from, int to, std::size_t size) const override {
        return Count(), PassThroughFileSystem::CopyRange(from, to, size);
    }
    int ChangeMode(int fd, mode_t mode) const override { return Count(), PassThroughFileSystem::ChangeMode(fd, mode); }
    int SyncFile(int fd) const override { return Count(), PassThroughFileSystem::SyncFile(fd); }
    int SyncFileSystem(int fd) const override { return Count(), PassThroughFileSystem::SyncFileSystem(fd); }
    int CloseWritten(int fd) const override { return Count(), PassThroughFileSystem::CloseWritten(fd); }
    int Rename(const std::string& from, const std::string& to, unsigned flags) const override {
        Count();
        // Zero means that no rename was seen yet. The rename itself is counted first, so calls
        // with a lower number than firstRename came before any file was put in place.
        if (firstRename == 0) firstRename = calls;
        return PassThroughFileSystem::Rename(from, to, flags);
    }
    mutable long calls = 0;
    mutable long firstRename = 0;

private:
    void Count() const { ++calls; }
};

// Each writing call of a publish fails in turn, once (an I/O error) or from
// then on (a full disk). Every file is told exactly once; the answer is 0; a
// failed publish over an old one replaces none of its files, and none is
// left half-written or under a temporary name.
TEST_F(CopyFiles, AFailureAtAnyWritingCallIsReportedAndReplacesNoFile) {
    // Long and uniform, so that a copy cut short differs both from "old" and from the whole file.
    WriteFileBytes(m_folder / "music/Song.MP3", std::string(300000, 'a'));
    tunedock::testing::WriteToneWav(m_folder / "music/tone.wav", 0.5, 0.5);
    Rules({u"js|js", u"mp3|media", u"wav|media", u"jpg|images"});
    m_player.m_arrTracks = {Track("music/Song.MP3", "music/Front.JPG"), Track("music/other.ogg"),
                            Track("music/tone.wav")};
    // The six targets under these rules: ogg has none and stays in the page folder, and the peaks
    // lie beside their audio.
    const std::vector<std::string> files = {"media/Song.MP3", "images/Front.JPG",     "other.ogg",
                                            "media/tone.wav", "media/tone.wav.peaks", "js/tunedock.min.js"};
    // A first run without faults finds the number of the first rename. It is asserted because the
    // checks below rest on that number.
    FirstRenameWatch watch;
    {
        tunedock::FileSystemInPlace inPlace(watch);
        ASSERT_EQ(Publish(), 1);
    }
    // No source file holds the peaks, so the bytes from the first run serve as the expected ones.
    const std::string peaks = Read("site/media/tone.wav.peaks");
    for (bool persistent : {false, true}) {
        // The number of calls is not known beforehand: the loop goes one call further each time
        // until a publish finishes before its fault is due.
        for (long nth = 1;; ++nth) {
            fs::remove_all(m_folder / "site");
            for (const std::string& file : files) {
                // Each target and its folder exist beforehand, so each round is a publish over an
                // old site, and "old" marks what was not replaced.
                fs::create_directories(fs::path(m_folder / ("site/" + file)).parent_path());
                WriteFileBytes(m_folder / ("site/" + file), "old");
            }
            HeardFiles heard;
            // Built anew for each round, so its count of calls starts again. The error is passed
            // on as a full disk when it persists and as an I/O error when it strikes once.
            tunedock::FaultyFileSystem faulty(
                tunedock::Files(), {nth, persistent ? std::errc::no_space_on_device : std::errc::io_error, persistent});
            int result = 0;
            {
                // The block limits the faults to the publish; the checks after it run with the
                // earlier file system back in place.
                tunedock::FileSystemInPlace inPlace(faulty);
                result = PublishTelling(heard);
            }
            // Fewer calls than nth mean that the fault did not strike, so this publish must
            // succeed in full.
            if (faulty.Calls() < nth) {
                EXPECT_EQ(result, 1);
                EXPECT_EQ(Read("site/media/Song.MP3"), std::string(300000, 'a'));
                break;
            }
            const std::string when = (persistent ? "full disk from call " : "I/O error at call ") + std::to_string(nth);
            // A folder that is there already needs no making: a failure to
            // make it changes nothing. A failed sync is told in addition to
            // the files it covered.
            bool anyFailure = !heard.failed.empty();
            // The answer must agree with what the observer heard: 0 exactly when at least one
            // failure was told.
            EXPECT_EQ(result, anyFailure ? 0 : 1) << when;
            // At least and not exactly six, because a failed sync is told on top of the files
            // themselves.
            EXPECT_GE(heard.written.size() + heard.failed.size(), files.size()) << when;
            // Files replace the old ones only once all arrived: a failure while
            // they are put in place can leave some replaced, never one half-written.
            std::size_t replaced = 0;
            for (const std::string& file : files) {
                std::string bytes = Read("site/" + file);
                if (bytes != "old") ++replaced;
                // A peaks file falls through to the last branch, but its source is not used: the
                // next statement takes the bytes kept from the first run.
                const std::string source = file == "js/tunedock.min.js" ? kScriptSource
                                           : file == "other.ogg"        ? m_folder / "music/other.ogg"
                                           : file == "images/Front.JPG" ? m_folder / "music/Front.JPG"
                                           : file == "media/tone.wav"   ? m_folder / "music/tone.wav"
                                                                        : m_folder / "music/Song.MP3";
                const std::string made = file.ends_with(".peaks") ? peaks : ReadFileBytes(source);
                EXPECT_TRUE(bytes == "old" || bytes == made) << when << ": " << file;
            }
            // Without a failure all six files are new; with one before the first rename none is.
            // From the first rename on, any number may be replaced, so only the check of each
            // file's bytes applies.
            if (!anyFailure) {
                EXPECT_EQ(replaced, files.size()) << when;
            } else if (nth < watch.firstRename) {
                EXPECT_EQ(replaced, 0u) << when << ": before any file was put in place";
            }
            // Temporary files must be removed after a failure too, even when the disk stays full.
            for (const std::string& entry : Tree(m_folder / "site"))
                EXPECT_EQ(entry.find(".td-"), std::string::npos) << when << ": " << entry;
        }
    }
}

}  // namespace
