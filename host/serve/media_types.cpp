/*
 * Picks the Content-Type for a file name: MediaTypeOf tries a short table of web page types, then
 * the platform's media-type table, then falls back to plain bytes.
 */
#include "host/serve/media_types.h"

#include <cctype>

#include "platform/media_types.h"
#include "platform/path_functions.h"

namespace tunedock::host {
namespace {

struct SiteType {
    std::string_view extension;
    const char* type;
};

// The site's own files; its audio and pictures are the media-type table's.
constexpr SiteType kSiteTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"ico", "image/x-icon"},
    {"pdf", "application/pdf"},
};

// Only a is folded to lower case, so b must already be lower case: "HTML" matches a row "html",
// but a row written "HTML" would match nothing.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

const char* MediaTypeOf(std::string_view fileName) {
    std::optional<std::string_view> extension = FileExtension(fileName);
    if (!extension) return "application/octet-stream";
    for (const SiteType& row : kSiteTypes)
        if (SameLetters(*extension, row.extension)) return row.type;
    // Takes the whole file name, not the extension found above; null means no entry.
    if (const MediaType* media = FindMediaType(fileName)) return media->mimeType;
    return "application/octet-stream";
}

}  // namespace tunedock::host
