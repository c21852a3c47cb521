// The whole import over real files: every format, tag and cover case in one
// folder, read through TagLib, as "new --from-folder" and the sheet read it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "import/track_import.h"
#include "platform/faulty_file_system.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "tests/import/child_process.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::FromUtf8;
using tunedock::ToUtf8;
using tunedock::testing::FakeImage;
using tunedock::testing::FixturePicture;
using tunedock::testing::FixtureTags;
using tunedock::testing::TemporaryFolder;
using tunedock::testing::WriteMusicFile;

// Embedded in both d.ogg and e.opus, so the import must store identical pictures once.
const std::vector<std::uint8_t> kShared = FakeImage("jpg", 300, 1);
// PNG bytes that the tag calls JPEG: the expected extension is png, so the bytes decide and not
// the declared type.
const std::vector<std::uint8_t> kPngAsJpeg = FakeImage("png", 200, 2);

// Where a track's cover is expected to come from.
enum class Cover { kNone, kEmbedded, kFolder };

struct Case {
    const char* file;  // under the imported folder
    const char* format;
    std::optional<FixtureTags> tags;
    // Expected, empty title when the file is skipped.
    const char* title;
    const char* artist;
    const char* genre;
    Cover cover;
    const char* coverExtension;  // of an embedded cover
    std::vector<std::uint8_t> coverBytes;
    // Index among the imported lines only; lines the player already had are not counted.
    int position;  // in the playlist
};

// The positions follow folder, then disc, then track number. In the top folder c, b, a, f and g
// carry tracks 1, 2, 10, 11 and 12 without a disc; h-big has no number and follows them; e and d
// are tracks 1 and 3 of disc 2. The untagged folder comes last, with track 2 before track 10. In b
// the front cover (type 3) wins over the GIF before it, and the bar in its title becomes a slash
// because bars separate the fields of a track line. The picture in h-big, one byte over 8 MiB, is
// left out.
std::vector<Case> Cases() {
    return {
        {"b-id3v2.mp3", "mp3",
         FixtureTags{"Alpha|Beta",
                     "Ann",
                     "Rock",
                     "2/12",
                     "",
                     {{0, "image/gif", FakeImage("gif", 90, 3)}, {3, "image/jpeg", kPngAsJpeg}}},
         "Alpha/Beta", "Ann", "Rock", Cover::kEmbedded, "png", kPngAsJpeg, 1},
        {"a-id3v1.mp3",
         "mp3",
         FixtureTags{"Old Song", "Bob", "Jazz", "10", "", {}, true},
         "Old Song",
         "Bob",
         "Jazz",
         Cover::kNone,
         "",
         {},
         2},
        {"c.flac", "flac",
         FixtureTags{"Flac Song", "Cy", "Folk", "1", "", {{3, "image/webp", FakeImage("webp", 80, 4)}}}, "Flac Song",
         "Cy", "Folk", Cover::kEmbedded, "webp", FakeImage("webp", 80, 4), 0},
        {"d.ogg", "ogg", FixtureTags{"Vorbis Song", "Di", "Pop", "3", "2", {{3, "image/jpeg", kShared}}}, "Vorbis Song",
         "Di", "Pop", Cover::kEmbedded, "jpg", kShared, 7},
        {"e.opus", "opus", FixtureTags{"Opus Song", "Ed", "Soul", "1", "2/2", {{3, "image/jpeg", kShared}}},
         "Opus Song", "Ed", "Soul", Cover::kEmbedded, "jpg", kShared, 6},
        {"f.m4a", "m4a", FixtureTags{"Mp4 Song", "Fay", "Funk", "11", "", {{3, "image/jpeg", FakeImage("jpg", 70, 5)}}},
         "Mp4 Song", "Fay", "Funk", Cover::kEmbedded, "jpg", FakeImage("jpg", 70, 5), 3},
        {"g.wav", "wav",
         FixtureTags{"Wave Song", "Gus", "Blues", "12", "", {{3, "image/png", FakeImage("png", 60, 6)}}}, "Wave Song",
         "Gus", "Blues", Cover::kEmbedded, "png", FakeImage("png", 60, 6), 4},
        {"h-big.mp3",
         "mp3",
         FixtureTags{"Big Picture", "Hal", "", "", "", {{3, "image/jpeg", FakeImage("jpg", 8 * 1024 * 1024 + 1, 7)}}},
         "Big Picture",
         "Hal",
         "",
         Cover::kNone,
         "",
         {},
         5},
        {"untagged/track 10.mp3", "mp3", std::nullopt, "track 10", "", "", Cover::kFolder, "", {}, 9},
        {"untagged/track 2.mp3", "mp3", std::nullopt, "track 2", "", "", Cover::kFolder, "", {}, 8},
    };
}

// Keeps what the import reports for checking afterwards, and answers OnCommit with the value the
// test chose: false makes the import take itself back.
class RecordingObserver : public CImportObserver {
public:
    void OnProgress(const char16_t*, int number, int total) override { progress.push_back({number, total}); }
    void OnSkipped(const char16_t* path, const char16_t* reason) override {
        skipped.push_back(ToUtf8(path) + ": " + ToUtf8(reason));
    }
    bool OnCommit() override { return commit; }
    void OnFailed(const char16_t* message) override { failed = ToUtf8(message); }
    void OnFinished(int tracks, int covers, int files) override { counts = {tracks, covers, files}; }

    bool commit = true;
    std::vector<std::pair<int, int>> progress;
    std::vector<std::string> skipped;
    std::string failed;
    // Stays at -1 until OnFinished comes, so an import that never finished is told from one that
    // counted nothing.
    std::array<int, 3> counts{-1, -1, -1};
};

// Gives each test a fresh music folder with ten good files, a damaged MP3, a text file and a
// folder picture. The covers folder is not made here, because several tests check whether the
// import made it.
class TrackImport : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_music + "/untagged");
        for (const Case& c : Cases()) WriteMusicFile(m_music + "/" + c.file, c.format, c.tags ? &*c.tags : nullptr);
        tunedock::testing::WriteFileBytes(m_music + "/damaged.mp3", "ID3\x04garbage, not an MPEG stream at all");
        tunedock::testing::WriteFileBytes(m_music + "/notes.txt", "not music");
        // Serves as the cover of the two untagged tracks beside it, used in place and not copied
        // to the covers folder.
        tunedock::testing::WriteFileBytes(m_music + "/untagged/Folder.JPG", "\xFF\xD8\xFF folder picture");
    }

    std::u16string Covers() const { return FromUtf8(m_folder / "covers/"); }

    TemporaryFolder m_folder;
    // Built from m_folder, so it must be declared after it.
    std::string m_music = m_folder / "music";
};

TEST_F(TrackImport, ReadsEveryFormatIntoOrderedTrackLines) {
    CArdvaneExtension player;
    // A track from before the import: it must stay at index 0, which is why imported lines are
    // read at 1 + position below.
    player.m_arrTracks = {u"kept|line||| "};
    RecordingObserver observer;
    ASSERT_EQ(player.ImportTracks({FromUtf8(m_music)}, Covers().c_str(), IMPORT_RECURSIVE, &observer), 1)
        << observer.failed;

    const std::vector<Case> cases = Cases();
    ASSERT_EQ(player.m_arrTracks.size(), cases.size() + 1);
    EXPECT_EQ(player.m_arrTracks[0], u"kept|line||| ") << "an import appends";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tunedock::TrackFields fields = tunedock::SplitTrackLine(player.m_arrTracks[1 + c.position]);
        EXPECT_EQ(ToUtf8(fields[tunedock::kTrackUrl]), fs::path(m_music + "/" + c.file).lexically_normal().string());
        EXPECT_EQ(ToUtf8(fields[tunedock::kTrackTitle]), c.title);
        EXPECT_EQ(ToUtf8(fields[tunedock::kTrackArtist]), c.artist);
        EXPECT_EQ(ToUtf8(fields[tunedock::kTrackGenre]), c.genre);
        const std::string cover = ToUtf8(fields[tunedock::kTrackCover]);
        switch (c.cover) {
            case Cover::kNone:
                EXPECT_EQ(cover, "");
                break;
            case Cover::kFolder:
                EXPECT_EQ(cover, m_music + "/untagged/Folder.JPG");
                break;
            case Cover::kEmbedded:
                EXPECT_EQ(fs::path(cover).parent_path().string(), m_folder / "covers");
                EXPECT_EQ(fs::path(cover).extension().string(), std::string(".") + c.coverExtension);
                EXPECT_EQ(tunedock::testing::ReadFileBytes(cover),
                          std::string(c.coverBytes.begin(), c.coverBytes.end()));
                break;
        }
    }
    EXPECT_EQ(tunedock::SplitTrackLine(player.m_arrTracks[1 + 6])[tunedock::kTrackCover],
              tunedock::SplitTrackLine(player.m_arrTracks[1 + 7])[tunedock::kTrackCover])
        << "a shared picture is one file";
    EXPECT_THAT(observer.skipped, ::testing::ElementsAre(::testing::StartsWith(m_music + "/damaged.mp3: ")));
    EXPECT_EQ(observer.progress.size(), 11u) << "ten tracks and the damaged file; the text file is not counted";
    EXPECT_EQ(observer.progress.back(), std::make_pair(11, 11));
    // Six tracks embed a picture that is accepted, but two share theirs, so five covers are
    // written; the folder picture does not count.
    EXPECT_EQ(observer.counts, (std::array<int, 3>{10, 5, 1}));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "covers"), fs::directory_iterator()), 5);
}

TEST_F(TrackImport, SubFoldersOnlyWhenRecursive) {
    tunedock::import::ImportPlan plan = tunedock::import::PlanImport({m_music}, {false, m_folder / "covers/"},
                                                                     tunedock::import::TagLibReader(), nullptr);
    // The ten cases less the two under untagged; the damaged file adds no line.
    EXPECT_EQ(plan.lines.size(), 8u);
    for (const std::u16string& line : plan.lines) EXPECT_EQ(line.find(u"untagged"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(m_folder / "covers")) << "planning writes nothing";
}

// Refusing in OnCommit must undo the import: it returns 0 and the tracks are as before. The
// older.png already in the covers folder shows that only the import's own covers are removed.
TEST_F(TrackImport, ATakenBackImportLeavesNoCoverAndNoTrack) {
    fs::create_directories(m_folder / "covers");
    tunedock::testing::WriteFileBytes(m_folder / "covers/older.png", "kept");
    CArdvaneExtension player;
    const StringArray before = player.m_arrTracks;
    RecordingObserver observer;
    observer.commit = false;
    EXPECT_EQ(player.ImportTracks({FromUtf8(m_music)}, Covers().c_str(), IMPORT_RECURSIVE, &observer), 0);
    EXPECT_EQ(player.m_arrTracks, before);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_folder / "covers")) left.push_back(entry.path().filename());
    EXPECT_THAT(left, ::testing::ElementsAre("older.png"));
}

TEST_F(TrackImport, AFolderThatCannotBeReadFailsTheImportAndChangesNothing) {
    // Root may read a folder whatever its permissions, so the import runs unprivileged, and that
    // user must first be let into the temporary folder.
    tunedock::testing::OpenToEveryone(m_folder.Path());
    fs::permissions(m_music + "/untagged", fs::perms::none);
    const std::string heard = tunedock::testing::RunUnprivileged([&] {
        CArdvaneExtension player;
        player.m_arrTracks = {u"kept|K|||"};
        RecordingObserver observer;
        const int done = player.ImportTracks({FromUtf8(m_music)}, Covers().c_str(), IMPORT_RECURSIVE, &observer);
        return std::to_string(done) + " " + observer.failed + " | tracks " + std::to_string(player.m_arrTracks.size()) +
               ", progress " + std::to_string(observer.progress.size()) + ", covers " +
               (fs::exists(m_folder / "covers") ? "written" : "none");
    });
    // Restored so that the folder can be listed and deleted again.
    fs::permissions(m_music + "/untagged", fs::perms::owner_all);
    // Progress 0 shows that the failure comes before the first file is reported; the one track is
    // the one set above.
    EXPECT_EQ(heard, "0 " + m_music +
                         "/untagged: cannot read the folder: Permission denied | tracks 1, progress 0, covers none");
}

// Makes the first writing call fail, then the second, and so on until an import gets through, so
// each point of failure is visited without knowing how many there are. A failed round must leave
// neither a new track nor a covers folder, which also lets the next round start from the same
// state.
TEST_F(TrackImport, ACoverWriteThatFailsAnywhereLeavesNoCoverAndNoTrack) {
    for (std::errc error : {std::errc::io_error, std::errc::no_space_on_device})
        for (long nth = 1;; ++nth) {
            SCOPED_TRACE("writing call " + std::to_string(nth));
            CArdvaneExtension player;
            const StringArray before = player.m_arrTracks;
            RecordingObserver observer;
            int done = 0;
            {
                // The I/O error is a single fault; the full disk is persistent, so taking the
                // covers back has to work while writing keeps failing.
                const tunedock::FaultyFileSystem faulty(
                    tunedock::TheRealDisk(),
                    {.nth = nth, .error = error, .persistent = error == std::errc::no_space_on_device});
                // Declared after faulty, so it is destroyed first and does not outlive the file
                // system it refers to.
                const tunedock::FileSystemInPlace inPlace(faulty);
                done = player.ImportTracks({FromUtf8(m_music)}, Covers().c_str(), IMPORT_RECURSIVE, &observer);
            }
            // Success means nth lies beyond the last writing call. The covers are removed so that
            // the second error also starts without the folder.
            if (done) {
                EXPECT_EQ(observer.counts[1], 5);
                fs::remove_all(m_folder / "covers");
                break;
            }
            EXPECT_THAT(observer.failed, ::testing::StartsWith(ToUtf8(Covers()) + ": cannot write a cover: "));
            EXPECT_EQ(player.m_arrTracks, before);
            EXPECT_FALSE(fs::exists(m_folder / "covers"));
            // Ends the otherwise unbounded loop if no import ever succeeds.
            ASSERT_LT(nth, 200) << "the import never got through";
        }
}

}  // namespace
