// A new player: its defaults, sample playlist, constant slots and logo.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include "platform/image_list.h"
#include "platform/text.h"

namespace {

// The host is set by the build, so the expected lines follow it instead of naming one.
std::u16string SampleUrl(const char16_t* path) {
    return u"https://" + tunedock::FromAscii(TUNEDOCK_SAMPLE_MEDIA_HOST) + std::u16string(path);
}

// Pins the state the constructor leaves, before any setter or breakpoint call. The other tests
// start from these values, so a changed default can show up in them as well.
TEST(Extension, NewObjectHoldsEveryDefault) {
    CArdvaneExtension p;
    EXPECT_EQ(p.m_nId, 0);
    EXPECT_EQ(p.m_strFontName, u"Arial");
    EXPECT_EQ(p.m_nFontSize, 10);
    // Colours hold red in the lowest byte, so 0x201818 is red 0x18, green 0x18, blue 0x20. Read as
    // a web colour, red and blue would be swapped.
    EXPECT_EQ(p.m_crShellBg, 0x201818u);
    EXPECT_EQ(p.m_nOpacity, 240);
    EXPECT_EQ(p.m_crText, 0xFBF7F7u);
    EXPECT_EQ(p.m_crPanelBg, 0x2A2020u);
    EXPECT_EQ(p.m_crMuted, 0xB3A8A8u);
    // Written with RGB, which takes red first; the same value as a plain number is 0x4A3A3A.
    EXPECT_EQ(p.m_crTrack, RGB(0x3A, 0x3A, 0x4A));
    EXPECT_EQ(p.m_crAccent, 0x3FB8F4u);
    EXPECT_EQ(p.m_crAccent2, 0x76DAFFu);
    EXPECT_EQ(p.m_nReserved, 0);
    EXPECT_EQ(p.m_nBorderRadius, 16);
    EXPECT_EQ(p.m_nCoverSize, 78);
    EXPECT_EQ(p.m_nIconSize, 20);
    EXPECT_EQ(p.m_nButtonRadius, 999);
    EXPECT_EQ(p.m_nPaddingH, 20);
    EXPECT_EQ(p.m_nPaddingV, 14);
    EXPECT_EQ(p.m_strPlayIcon, u"play");
    EXPECT_EQ(p.m_strPauseIcon, u"pause");
    EXPECT_EQ(p.m_strPrevIcon, u"backward");
    EXPECT_EQ(p.m_strNextIcon, u"forward");
    EXPECT_EQ(p.m_strPlaylistLabel, u"Playlist");
    EXPECT_EQ(p.m_strSearchLabel, u"Search...");
    EXPECT_EQ(p.m_strShowPlaylistLabel, u"Show playlist");
    EXPECT_EQ(p.m_strHidePlaylistLabel, u"Hide playlist");
    EXPECT_EQ(p.m_strShuffleLabel, u"Shuffle");
    EXPECT_EQ(p.m_strLoopLabel, u"Loop");
    EXPECT_EQ(p.m_crShadow, 0u);
    EXPECT_EQ(p.m_nShadowOffsetX, 0);
    EXPECT_EQ(p.m_nShadowOffsetY, -18);
    EXPECT_EQ(p.m_nShadowBlur, 60);
    EXPECT_EQ(p.m_nShadowOpacity, 115);
    // The stored value; GetDisplayMode reports this 1 as 3.
    EXPECT_EQ(p.m_nDisplayMode, 1);
    EXPECT_TRUE(p.m_arrPublishFolders.empty());
    EXPECT_TRUE(p.m_strRootFolder.empty());
    EXPECT_TRUE(p.m_strSharedFolder.empty());
    EXPECT_EQ(p.m_nBreakpoint, -1);
    // A new object already has a record for breakpoint -1, holding the font size, both paddings,
    // the icon size and the cover size checked above. Changing one of those defaults means
    // changing this text too.
    EXPECT_EQ(p.m_mapBreakpoints, (StringMap{{u"-1", u"10|20|14|20|78"}}));
    EXPECT_EQ(p.m_strIconFont, u"Font Awesome");
    EXPECT_TRUE(p.m_strFontLibraryFolder.empty());
    EXPECT_TRUE(p.m_strFontAwesomeFolder.empty());
    EXPECT_TRUE(p.m_mapGlyphCache.empty());
}

// Each line has five fields split by "|": sound, title, artist, cover and genre. The order of the
// lines is checked along with their text.
TEST(Extension, NewObjectHoldsTheSamplePlaylist) {
    CArdvaneExtension p;
    const StringArray expected = {
        SampleUrl(u"/support/audio/audio-demo-01.mp3") + u"|Tunedock Fingers|The Rolling Tapes|" +
            SampleUrl(u"/support/audio/cover-art-06.jpg") + u"|Rock",
        SampleUrl(u"/support/audio/audio-demo-02.mp3") + u"|Tunedock Situation|The Velvet Adhesive|" +
            SampleUrl(u"/support/audio/cover-art-07.jpg") + u"|Indie Pop",
        SampleUrl(u"/support/audio/audio-demo-03.mp3") + u"|Stuck on You|Magnetic Resonance|" +
            SampleUrl(u"/support/audio/cover-art-08.jpg") + u"|Soul",
        SampleUrl(u"/support/audio/audio-demo-04.mp3") + u"|Adhesive Beats|DJ Tunedock Note|" +
            SampleUrl(u"/support/audio/cover-art-09.jpg") + u"|Electronic",
        SampleUrl(u"/support/audio/audio-demo-05.mp3") + u"|Glued to the Rhythm|The Tunedock Sound Experience|" +
            SampleUrl(u"/support/audio/cover-art-10.jpg") + u"|Funk",
    };
    EXPECT_EQ(p.m_arrTracks, expected);
}

// SetDefaults resets plain values but does not clear the playlist: the two lines already there
// stay in front and five follow, which makes seven.
TEST(Extension, SetDefaultsAppendsTheSampleAfterExistingLines) {
    CArdvaneExtension p;
    p.m_arrTracks = {u"mine.mp3|Mine||", u"other.mp3"};
    p.m_crTrack = RGB(1, 2, 3);
    p.m_nFontSize = 30;
    p.SetDefaults();
    ASSERT_EQ(p.m_arrTracks.size(), 7u);
    EXPECT_EQ(p.m_arrTracks[0], u"mine.mp3|Mine||");
    EXPECT_EQ(p.m_arrTracks[1], u"other.mp3");
    EXPECT_EQ(p.m_crTrack, RGB(1, 2, 3)) << "the range track colour has no default to reset to";
    EXPECT_EQ(p.m_nFontSize, 10);

    CArdvaneExtension twice;
    twice.SetDefaults();
    // The constructor had put in five lines already, and the explicit call adds the same five
    // again.
    EXPECT_EQ(twice.m_arrTracks.size(), 10u);
}

TEST(Extension, ConstantSlots) {
    CArdvaneExtension p;
    EXPECT_EQ(p.GetVersion(), 11);
    EXPECT_EQ(p.UseDIV(), 0);
    EXPECT_EQ(p.IncludePngFix(), 0);
    EXPECT_EQ(p.GetURLCount(), 0);
    EXPECT_EQ(p.GetDisplayMode(), 3);
    int width = 0, height = 0;
    p.GetMinimumSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 120);
    // The braced list needs one common type, so only getters with the same signature can be added
    // here.
    for (auto slot : {&CArdvaneExtension::GetBkColor, &CArdvaneExtension::GetBkImage, &CArdvaneExtension::GetUniqueName,
                      &CArdvaneExtension::GetStartofPageHTML, &CArdvaneExtension::GetDocumentReadyScript,
                      &CArdvaneExtension::GetTheme, &CArdvaneExtension::GetBeginOfBodyHTML,
                      &CArdvaneExtension::GetEndOfBodyHTML, &CArdvaneExtension::GetFontLibrary})
        EXPECT_EQ((p.*slot)(), u"");
    // No index is out of bounds for GetURL: negative and large ones give an empty text like the
    // rest.
    for (int index : {-5, -1, 0, 1, 1000}) EXPECT_EQ(p.GetURL(index), u"");
}

// Only 1 is translated. Other stored values pass through, even 7, and since 3 stays 3, a caller
// cannot tell a stored 1 from a stored 3.
TEST(Extension, DisplayModeReportsOneAsThree) {
    CArdvaneExtension p;
    for (auto [stored, reported] : {std::pair{0, 0}, {1, 3}, {2, 2}, {3, 3}, {7, 7}}) {
        p.m_nDisplayMode = stored;
        EXPECT_EQ(p.GetDisplayMode(), reported) << stored;
    }
}

TEST(Extension, IgnoringSlotsChangeNothing) {
    CArdvaneExtension p;
    StringArray resources = {u"a.js", u"b.css"};
    // Both calls could change the list they are given, so it is compared with its first content
    // afterwards.
    p.IncludeResource(resources);
    p.IncludeFonts(resources);
    EXPECT_EQ(resources, (StringArray{u"a.js", u"b.css"}));
    p.SetURL(3, u"https://example.com");
    // A negative index and null texts must be accepted without a crash, besides having no effect.
    p.SetURL(-1, nullptr);
    p.SetUniqueName(nullptr);
    p.SetStyleSheet(u"x");
    p.SetSiteStructure(nullptr);
    EXPECT_EQ(p.GetURLCount(), 0);
    EXPECT_EQ(p.GetURL(3), u"");
    EXPECT_EQ(p.GetUniqueName(), u"");
}

TEST(Extension, StoringSetters) {
    CArdvaneExtension p;
    RECT first{1, 2, 3, 4}, second{10, 20, 810, 140};
    p.Move(&first);
    // The second call replaces the bounds as a whole; nothing is merged with the first.
    p.Move(&second);
    EXPECT_EQ(p.m_rcBounds.left, 10);
    EXPECT_EQ(p.m_rcBounds.bottom, 140);
    p.SetID(42);
    EXPECT_EQ(p.m_nId, 42);
    p.SetRootFolder(u"/site/root/");
    p.SetSharedFolder(u"media/");
    p.SetFontLibraryFolder(u"/fonts/", u"/fa/");
    EXPECT_EQ(p.m_strRootFolder, u"/site/root/");
    EXPECT_EQ(p.m_strSharedFolder, u"media/");
    EXPECT_EQ(p.m_strFontLibraryFolder, u"/fonts/");
    EXPECT_EQ(p.m_strFontAwesomeFolder, u"/fa/");
    // Null empties a stored folder and does not mean "leave as it is", hence the real values set
    // first.
    p.SetRootFolder(nullptr);
    p.SetSharedFolder(nullptr);
    p.SetFontLibraryFolder(nullptr, nullptr);
    EXPECT_EQ(p.m_strRootFolder, u"");
    EXPECT_EQ(p.m_strSharedFolder, u"");
    EXPECT_EQ(p.m_strFontLibraryFolder, u"");
    EXPECT_EQ(p.m_strFontAwesomeFolder, u"");
    StringArray rules = {u"js|scripts"};
    p.SetPublishFolders(rules);
    // Changes the caller's list after the call; a stored reference or pointer would show the
    // second rule.
    rules.push_back(u"mp3|media");
    EXPECT_EQ(p.m_arrPublishFolders, (StringArray{u"js|scripts"})) << "the object keeps its own copy";
}

TEST(Extension, LogoIsMaskedOnSilver) {
    CArdvaneExtension p;
    EXPECT_EQ(p.m_nLogoWidth, 32);
    EXPECT_EQ(p.m_nLogoHeight, 32);
    ASSERT_TRUE(p.m_imlLogo);
    EXPECT_EQ(p.m_imlLogo->ImageCount(), 1);
    // The top byte of a pixel is its opacity, so shifting by 24 leaves 0 for see-through and 0xFF
    // for solid.
    EXPECT_EQ(p.m_imlLogo->Pixel(0, 0, 0) >> 24, 0u) << "the silver corner is the mask colour";
    EXPECT_EQ(p.m_imlLogo->Pixel(0, 16, 16) >> 24, 0xFFu) << "the mark itself is opaque";
    // The constructor has loaded the logo once already, so a load that appended would give a count
    // of 2.
    p.LoadLogo();
    EXPECT_EQ(p.m_imlLogo->ImageCount(), 1) << "a second load replaces the list";
}

}  // namespace
