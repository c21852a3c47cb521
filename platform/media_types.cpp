#include "platform/media_types.h"
#include "platform/path_functions.h"

#include <algorithm>

namespace tunedock {
namespace {

using enum MediaKind;

constexpr std::string_view kAudioFolder = "media";
constexpr std::string_view kPictureFolder = "images";

// Each kind's rows in the order the file dialogs list them; the first row of
// a MIME type names the files of that type the module writes.
constexpr MediaType kMediaTypes[] = {
    {"mp3", kAudio, "audio/mpeg", kAudioFolder},         // MPEG audio layer III
    {"m4a", kAudio, "audio/mp4", kAudioFolder},          // AAC or ALAC in MP4
    {"flac", kAudio, "audio/flac", kAudioFolder},        // FLAC
    {"ogg", kAudio, "audio/ogg", kAudioFolder},          // Ogg Vorbis
    {"oga", kAudio, "audio/ogg", kAudioFolder},          // Ogg Vorbis, the audio-only name
    {"opus", kAudio, "audio/ogg", kAudioFolder},         // Opus in Ogg
    {"wav", kAudio, "audio/wav", kAudioFolder},          // WAV
    {"jpg", kPicture, "image/jpeg", kPictureFolder},     // JPEG
    {"jpeg", kPicture, "image/jpeg", kPictureFolder},    // JPEG, the long name
    {"png", kPicture, "image/png", kPictureFolder},      // PNG
    {"gif", kPicture, "image/gif", kPictureFolder},      // GIF
    {"svg", kPicture, "image/svg+xml", kPictureFolder},  // SVG
    {"webp", kPicture, "image/webp", kPictureFolder},    // WebP
};

bool SameLetters(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace

std::span<const MediaType> MediaTypes() { return kMediaTypes; }

const MediaType* FindMediaType(std::string_view fileName) {
    std::optional<std::string_view> extension = FileExtension(fileName);
    // Text that is only an extension (".mp3") names no file.
    if (!extension || extension->data() == fileName.data() + 1) return nullptr;
    auto row = std::find_if(std::begin(kMediaTypes), std::end(kMediaTypes),
                            [&](const MediaType& type) { return SameLetters(*extension, type.extension); });
    return row == std::end(kMediaTypes) ? nullptr : &*row;
}

const MediaType* FindMediaTypeByMime(std::string_view mimeType) {
    auto row = std::find_if(std::begin(kMediaTypes), std::end(kMediaTypes),
                            [&](const MediaType& type) { return std::string_view(type.mimeType) == mimeType; });
    return row == std::end(kMediaTypes) ? nullptr : &*row;
}

}  // namespace tunedock
