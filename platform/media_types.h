// The one table of the media a player publishes: every audio type the import
// accepts and every picture type a cover may have, with its MIME type and the
// sub-folder a site keeps it in unless the host's rules say otherwise. The
// import, the sheet's file dialogs, the host's publish defaults, its server
// and the cover check all read these rows.
#pragma once

#include <span>
#include <string_view>

namespace tunedock {

enum class MediaKind { kAudio, kPicture };

struct MediaType {
    std::string_view extension;  // lower case, without the dot
    MediaKind kind;
    const char* mimeType;  // as a Content-Type header takes it
    std::string_view subFolder;
};

std::span<const MediaType> MediaTypes();

// The row of the file's extension (after the name's last dot, any case), or
// null for a name without one or of a type the table does not hold.
const MediaType* FindMediaType(std::string_view fileName);

// The first row of that MIME type (the usual extension for it), or null.
const MediaType* FindMediaTypeByMime(std::string_view mimeType);

}  // namespace tunedock
