// A new player's settings (the settings table's defaults) and its five-track
// sample playlist.
#include <tunedock/extension.h>

#include "core/player_core.h"
#include "core/settings_table.h"
#include "platform/text.h"
#include "platform/track_line.h"

#ifndef TUNEDOCK_SAMPLE_MEDIA_HOST
#error "TUNEDOCK_SAMPLE_MEDIA_HOST must name the sample media server (a CMake cache setting)"
#endif

namespace {

// Members stand in the order in which the fields are joined into a track line. Both paths are
// relative to the sample media host.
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

// Nothing is inserted between host and path, so each path has to begin with a slash.
std::u16string SampleAddress(const char16_t* path) {
    return u"https://" + tunedock::FromAscii(TUNEDOCK_SAMPLE_MEDIA_HOST) + path;
}

}  // namespace

// The order matters: settings first, then the tracks, then a breakpoint record made from the
// finished settings.
void tunedock::core::SetDefaults(CArdvaneExtension& player) {
    ApplyDefaults(player);

    // Tracks are appended, so anything in the list after ApplyDefaults stays ahead of them.
    for (const SampleTrack& track : kSamplePlaylist)
        player.m_arrTracks.push_back(JoinTrackLine(
            {SampleAddress(track.audioPath), track.title, track.artist, SampleAddress(track.coverPath), track.genre}));

    // Copies the default sizes into the record of the current breakpoint, so loading that
    // breakpoint later finds them. Run before ApplyDefaults, it would record the sizes the player
    // held earlier.
    StoreBreakpointData(player);
}
