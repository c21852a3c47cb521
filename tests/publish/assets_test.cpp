// The playlist's files as the host lists and renames them.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include "core/settings_table.h"
#include "platform/text.h"
#include "tests/publish/tone_file.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

TEST(Assets, AudioFilesFirstThenCoversThenPeaks) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"a.mp3|A|X|a.jpg|G", u"https://h/b.mp3|B"};
    // With n tracks the audio files take indexes 0 to n-1, the covers n to 2n-1 and the peaks 2n
    // to 3n-1: two tracks make six.
    EXPECT_EQ(p.GetAssetCount(), 6);
    EXPECT_EQ(p.GetAssetFileName(0), u"a.mp3");
    EXPECT_EQ(p.GetAssetFileName(1), u"https://h/b.mp3");
    EXPECT_EQ(p.GetAssetFileName(2), u"a.jpg");
    EXPECT_EQ(p.GetAssetFileName(3), u"") << "a missing cover reads empty";
    EXPECT_EQ(p.GetAssetFileName(4), u"") << "a.mp3 is not there to be analysed";
    EXPECT_EQ(p.GetAssetFileName(5), u"") << "a web address is never analysed";
}

// The peaks of the tracks whose audio was analysed, by the audio's name;
// none at all with the waveform off.
TEST(Assets, PeaksFilesAreListedForAnalysedTracksWhileTheWaveformIsOn) {
    tunedock::testing::TemporaryFolder folder;
    const std::u16string tone = tunedock::FromUtf8(folder / "tone.wav");
    tunedock::testing::WriteToneWav(folder / "tone.wav", 1.0, 0.5);
    tunedock::testing::WriteFileBytes(folder / "fake.mp3", "not sound");
    CArdvaneExtension p;
    p.m_arrTracks = {tone + u"|Tone|||", u"https://h/b.mp3|B", tunedock::FromUtf8(folder / "fake.mp3") + u"|F",
                     tone + u"|Again"};
    // Four tracks make three blocks of four, so the peaks start at index 8. The tone is listed for
    // both of its tracks.
    ASSERT_EQ(p.GetAssetCount(), 12);
    const StringArray peaks = {p.GetAssetFileName(8), p.GetAssetFileName(9), p.GetAssetFileName(10),
                               p.GetAssetFileName(11)};
    EXPECT_EQ(peaks, (StringArray{tone + u".peaks", u"", u"", tone + u".peaks"}));

    p.SetAssetFileName(8, u"renamed.peaks");
    EXPECT_EQ(p.m_arrTracks[0], tone + u"|Tone|||") << "a peaks file follows its audio file's name";
    // The peaks name is worked out from the audio name at each question, so renaming index 0 to a
    // file that does not exist empties index 8.
    p.SetAssetFileName(0, (tone + u"x").c_str());
    EXPECT_EQ(p.GetAssetFileName(8), u"") << "the renamed audio is not there";

    // Without the waveform the third block is gone: 4 * 2 = 8, and index 8 now lies past the end.
    tunedock::SetSwitchValue(p, tunedock::FindSetting("waveform"), false);
    EXPECT_EQ(p.GetAssetCount(), 8);
    EXPECT_EQ(p.GetAssetFileName(8), u"");
}

TEST(Assets, RenamingReplacesOneFieldAndWritesFiveFields) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"a.mp3|A|X|a.jpg|G", u"b.mp3|B"};
    // Index 2 is 2 tracks + 0, the cover of the first track.
    p.SetAssetFileName(2, u"new.jpg");
    EXPECT_EQ(p.m_arrTracks[0], u"a.mp3|A|X|new.jpg|G");
    // The entry had two fields; writing it back pads it to five, hence the three trailing bars.
    p.SetAssetFileName(1, u"c.mp3");
    EXPECT_EQ(p.m_arrTracks[1], u"c.mp3|B|||");
    // Index 3 is the second track's cover, empty already; a null name leaves it so.
    p.SetAssetFileName(3, nullptr);
    EXPECT_EQ(p.m_arrTracks[1], u"c.mp3|B|||");
}

TEST(Assets, IndexesOutsideThePlaylistReadEmptyAndChangeNothing) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"a.mp3|A|X|a.jpg|G"};
    // One track has the indexes 0 to 2, and 2 is its peaks place, which takes no new name. The
    // last value is the lowest int, spelled as a difference because 2147483648 does not fit an
    // int.
    for (int index : {-1, 2, 3, 1 << 30, -2147483647 - 1}) {
        EXPECT_EQ(p.GetAssetFileName(index), u"") << index;
        p.SetAssetFileName(index, u"evil");
    }
    EXPECT_EQ(p.m_arrTracks, (StringArray{u"a.mp3|A|X|a.jpg|G"}));
    p.m_arrTracks.clear();
    EXPECT_EQ(p.GetAssetCount(), 0);
    EXPECT_EQ(p.GetAssetFileName(0), u"");
}

}  // namespace
