// A new player's settings and its five-track sample playlist.
#include <tunedock/extension.h>

#include "core/track_line.h"
#include "platform/text.h"

#ifndef TUNEDOCK_SAMPLE_MEDIA_HOST
#error "TUNEDOCK_SAMPLE_MEDIA_HOST must name the sample media server (a CMake cache setting)"
#endif

namespace {

struct SampleTrack {
    const char16_t* audioPath;
    const char16_t* title;
    const char16_t* artist;
    const char16_t* coverPath;
    const char16_t* genre;
};

constexpr SampleTrack kSamplePlaylist[] = {
    {u"/support/audio/audio-demo-01.mp3", u"Tunedock Fingers", u"The Rolling Tapes", u"/support/audio/cover-art-06.jpg",
     u"Rock"},
    {u"/support/audio/audio-demo-02.mp3", u"Tunedock Situation", u"The Velvet Adhesive",
     u"/support/audio/cover-art-07.jpg", u"Indie Pop"},
    {u"/support/audio/audio-demo-03.mp3", u"Stuck on You", u"Magnetic Resonance", u"/support/audio/cover-art-08.jpg",
     u"Soul"},
    {u"/support/audio/audio-demo-04.mp3", u"Adhesive Beats", u"DJ Tunedock Note", u"/support/audio/cover-art-09.jpg",
     u"Electronic"},
    {u"/support/audio/audio-demo-05.mp3", u"Glued to the Rhythm", u"The Tunedock Sound Experience",
     u"/support/audio/cover-art-10.jpg", u"Funk"},
};

std::u16string SampleAddress(const char16_t* path) {
    return u"https://" + tunedock::FromAscii(TUNEDOCK_SAMPLE_MEDIA_HOST) + path;
}

}  // namespace

void CArdvaneExtension::SetDefaults() {
    m_nId = 0;
    m_strFontName = u"Arial";
    m_nFontSize = 10;
    m_crShellBg = 0x201818;
    m_nOpacity = 240;
    m_crText = 0xFBF7F7;
    m_crPanelBg = 0x2A2020;
    m_crMuted = 0xB3A8A8;
    m_crAccent = 0x3FB8F4;
    m_crAccent2 = 0x76DAFF;
    m_nReserved = 0;
    m_nBorderRadius = 16;
    m_nCoverSize = 78;
    m_nIconSize = 20;
    m_nButtonRadius = 999;
    m_nPaddingH = 20;
    m_nPaddingV = 14;
    m_strPlayIcon = u"play";
    m_strPauseIcon = u"pause";
    m_strPrevIcon = u"backward";
    m_strNextIcon = u"forward";
    m_strPlaylistLabel = u"Playlist";
    m_strSearchLabel = u"Search...";
    m_strShowPlaylistLabel = u"Show playlist";
    m_strHidePlaylistLabel = u"Hide playlist";
    m_strShuffleLabel = u"Shuffle";
    m_strLoopLabel = u"Loop";
    m_crShadow = 0;
    m_nShadowOffsetX = 0;
    m_nShadowOffsetY = -18;
    m_nShadowBlur = 60;
    m_nShadowOpacity = 115;
    m_nDisplayMode = 1;
    m_strIconFont = u"Font Awesome";

    for (const SampleTrack& track : kSamplePlaylist)
        m_arrTracks.push_back(tunedock::JoinTrackLine(
            {SampleAddress(track.audioPath), track.title, track.artist, SampleAddress(track.coverPath), track.genre}));

    StoreBreakpointData();
}
