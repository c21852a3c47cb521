// Writing tags into MP3 files through TagLib, as a music program would: the
// demo tags its tracks, the tests their fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunedock::host {

struct TagPicture {
    int type = 3;  // 3: front cover
    std::string mimeType;
    std::vector<std::uint8_t> bytes;
};

struct MediaTags {
    std::string title;  // UTF-8; empty fields are not written
    std::string artist;
    std::string genre;
    std::string track;  // "2/12"
    std::string disc;
    std::vector<TagPicture> pictures;
    bool id3v1Only = false;  // an old-style tag instead of ID3v2
};

// Writes the tags into the file (MP3, or WAV's ID3 chunk). False and a
// message when TagLib cannot open or save it.
bool WriteMediaTags(const std::string& path, const MediaTags& tags, std::string& error);

}  // namespace tunedock::host
