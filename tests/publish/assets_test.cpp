// The playlist's files as the host lists and renames them.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

namespace {

TEST(Assets, AudioFilesFirstThenCovers) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"a.mp3|A|X|a.jpg|G", u"https://h/b.mp3|B"};
    EXPECT_EQ(p.GetAssetCount(), 4);
    EXPECT_EQ(p.GetAssetFileName(0), u"a.mp3");
    EXPECT_EQ(p.GetAssetFileName(1), u"https://h/b.mp3");
    EXPECT_EQ(p.GetAssetFileName(2), u"a.jpg");
    EXPECT_EQ(p.GetAssetFileName(3), u"") << "a missing cover reads empty";
}

TEST(Assets, RenamingReplacesOneFieldAndWritesFiveFields) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"a.mp3|A|X|a.jpg|G", u"b.mp3|B"};
    p.SetAssetFileName(2, u"new.jpg");
    EXPECT_EQ(p.m_arrTracks[0], u"a.mp3|A|X|new.jpg|G");
    p.SetAssetFileName(1, u"c.mp3");
    EXPECT_EQ(p.m_arrTracks[1], u"c.mp3|B|||");
    p.SetAssetFileName(3, nullptr);
    EXPECT_EQ(p.m_arrTracks[1], u"c.mp3|B|||");
}

TEST(Assets, IndexesOutsideThePlaylistReadEmptyAndChangeNothing) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"a.mp3|A|X|a.jpg|G"};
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
