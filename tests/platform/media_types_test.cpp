/*
 * Pins the lookups over the table of media types, from a file name to its row and from a MIME type
 * back to a row. Both answer a pointer, null when nothing matches. The middle test walks the table
 * itself, so a new row is checked without being listed here.
 */
#include "platform/media_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tunedock::FindMediaType;
using tunedock::FindMediaTypeByMime;
using tunedock::MediaKind;

// A bare extension has no type, yet the same name after a folder has one: .mp3 gives null,
// /music/.mp3 gives audio/mpeg. A trailing space is tolerated, and a dot in a folder name does not
// count.
TEST(MediaTypes, FindsTheTypeByTheNamesLastExtensionInAnyCase) {
    struct Case {
        std::string_view fileName;
        const char* mimeType;  // null: no row
    };
    const Case cases[] = {
        {"song.opus", "audio/ogg"},
        {"/music/Song.FLAC", "audio/flac"},
        {"C:\\Music\\a.Mp3", "audio/mpeg"},
        {"/music/.mp3", "audio/mpeg"},
        {"cover.JPEG", "image/jpeg"},
        {"a.tar.webp", "image/webp"},
        {".mp3", nullptr},
        {"song.mp3.bak", nullptr},
        {"song", nullptr},
        {"song.", nullptr},
        {"song.wav ", "audio/wav"},
        {"my.music/README", nullptr},
        {"page.html", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const tunedock::MediaType* type = FindMediaType(c.fileName);
        if (!c.mimeType) {
            EXPECT_EQ(type, nullptr) << c.fileName;
            continue;
        }
        ASSERT_NE(type, nullptr) << c.fileName;
        EXPECT_STREQ(type->mimeType, c.mimeType) << c.fileName;
    }
}

TEST(MediaTypes, EveryAudioTypeGoesToMediaAndEveryPictureToImages) {
    for (const tunedock::MediaType& type : tunedock::MediaTypes()) {
        const std::string mime = type.mimeType;
        bool audio = type.kind == MediaKind::kAudio;
        EXPECT_EQ(mime.rfind(audio ? "audio/" : "image/", 0), 0u) << type.extension;
        EXPECT_EQ(type.subFolder, audio ? "media" : "images") << type.extension;
        // Comparing addresses catches a repeated extension: its second row would be answered with
        // the first one's address.
        EXPECT_EQ(FindMediaType("x." + std::string(type.extension)), &type) << "one row per extension";
    }
}

// Extensions may share a MIME type, as ogg and opus share audio/ogg, so the order of the rows
// decides the answer.
TEST(MediaTypes, AMimeTypeNamesItsFirstRowsExtension) {
    EXPECT_EQ(FindMediaTypeByMime("image/jpeg")->extension, "jpg");
    EXPECT_EQ(FindMediaTypeByMime("audio/ogg")->extension, "ogg");
    EXPECT_EQ(FindMediaTypeByMime("image/x-icon"), nullptr);
}

}  // namespace
