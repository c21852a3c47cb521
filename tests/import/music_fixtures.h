// Music files for tests: a short tone in every format the import reads,
// tagged through TagLib as a music program would tag them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunedock::testing {

struct FixturePicture {
    int type;  // 3: front cover
    std::string mimeType;
    std::vector<std::uint8_t> bytes;
};

struct FixtureTags {
    std::string title;
    std::string artist;
    std::string genre;
    std::string track;
    std::string disc;
    std::vector<FixturePicture> pictures;
    bool id3v1 = false;  // MP3 only: an ID3v1 tag instead of ID3v2
};

// format: "mp3" (encoded here), "wav" (PCM written here, tags in its ID3
// chunk), or "flac", "ogg", "opus", "m4a" (copied from the fixtures).
// Untagged when tags is null.
void WriteMusicFile(const std::string& path, const std::string& format, const FixtureTags* tags);

// Picture bytes that start like the type they claim to be, then filler.
std::vector<std::uint8_t> FakeImage(const std::string& type, std::size_t size, std::uint8_t filler);

}  // namespace tunedock::testing
