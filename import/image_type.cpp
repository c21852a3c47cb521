/*
 * Tells a picture's type by comparing its first bytes with known signatures. ImageExtension takes
 * the first row of kImageKinds whose two signatures both fit, then looks up that row's MIME type
 * in the media-type table for the extension. No match, or a MIME type the table lacks, gives an
 * empty view.
 */
#include "import/image_type.h"

#include <algorithm>
#include <cstring>

#include "platform/media_types.h"

namespace tunedock::import {
namespace {

struct Signature {
    std::size_t offset;
    std::string_view bytes;
};

// The picture's type by the media-type table's MIME type, which names the
// extension its file takes.
struct ImageKind {
    std::string_view mimeType;
    Signature first;
    Signature second;  // empty when one signature is enough
};

const ImageKind kImageKinds[] = {
    {"image/jpeg", {0, "\xFF\xD8\xFF"}, {0, ""}}, {"image/png", {0, "\x89PNG\r\n\x1A\n"}, {0, ""}},
    {"image/gif", {0, "GIF87a"}, {0, ""}},        {"image/gif", {0, "GIF89a"}, {0, ""}},
    {"image/webp", {0, "RIFF"}, {8, "WEBP"}},
};

bool Matches(std::span<const std::uint8_t> bytes, const Signature& signature) {
    // Data that ends inside the signature is no match, and memcmp stays within bounds: "WEBP" at
    // offset 8 needs at least 12 bytes.
    if (bytes.size() < signature.offset + signature.bytes.size()) return false;
    return std::memcmp(bytes.data() + signature.offset, signature.bytes.data(), signature.bytes.size()) == 0;
}

}  // namespace

std::string_view ImageExtension(std::span<const std::uint8_t> bytes) {
    auto found = std::find_if(std::begin(kImageKinds), std::end(kImageKinds), [&](const ImageKind& kind) {
        return Matches(bytes, kind.first) && Matches(bytes, kind.second);
    });
    if (found == std::end(kImageKinds)) return {};
    const MediaType* type = FindMediaTypeByMime(found->mimeType);
    return type ? type->extension : std::string_view();
}

}  // namespace tunedock::import
