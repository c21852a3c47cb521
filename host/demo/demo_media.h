// Media for the demo site, made on the spot: short original melodies as
// tagged MP3 files with a cover picture, so the demo needs no downloads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunedock::host {

struct DemoTrack {
    std::string fileStem;  // "01-morning-glue" and so on
    std::string title;
    std::string artist;
    std::string genre;
    std::string colorA;  // cover gradient
    std::string colorB;
};

// The five tracks of the demo playlist.
const std::vector<DemoTrack>& DemoTracks();

// The melody for track index (0 to 4): 16-bit mono samples at kDemoSampleRate.
constexpr int kDemoSampleRate = 22050;
std::vector<std::int16_t> DemoMelody(int index);

// The melody as an MP3 file tagged with the track's title, artist, genre,
// number ("1/5") and its cover. False and a message on trouble.
bool WriteDemoTrack(const std::string& path, int index, std::string& error);

// The cover of a track as PNG bytes: a gradient with rings like a record.
std::vector<std::uint8_t> DemoCoverPng(const DemoTrack& track, int index);

}  // namespace tunedock::host
