// Media for the demo site, made on the spot: short original melodies as WAV
// files and simple cover pictures as SVG, so the demo needs no downloads.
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

// A 16-bit mono PCM WAV file of the melody for track index (0 to 4).
std::vector<std::uint8_t> DemoMelodyWav(int index);

// The SVG cover of a track.
std::string DemoCoverSvg(const DemoTrack& track, int index);

}  // namespace tunedock::host
