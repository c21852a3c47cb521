// The five functions the host calls without an object.
#include <tunedock/extension.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/resource_ids.h"
#include "platform/bmp_image.h"
#include "platform/resources.h"

namespace {

// Gives the host a toolbar picture, two fixed texts and the life of an extension object through
// plain C functions. Both texts go through one bounded copy into a buffer the caller owns. The
// picture is found in the module's resources, decoded, then flattened into a single heap block
// that outlives the decoder's result. Failures come back as null.
constexpr std::u16string_view kToolbarText = u"Tunedock";
constexpr std::u16string_view kDescription =
    u"Tunedock is a modern, responsive audio player with a fixed bottom bar, slide-up searchable playlist, "
    u"customizable controls, and icons.";

// At most size - 1 characters and a NUL; the answer compares the text length
// with size as unsigned numbers and gives the smaller.
int BoundedCopy(std::u16string_view text, char16_t* buffer, unsigned size) {
    // A null buffer or zero size writes nothing, yet the answer is still computed. For the eight
    // characters of kToolbarText, size 5 stores four and a NUL and returns 5, while size 100
    // stores all eight and returns 8.
    if (buffer && size > 0) {
        std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
        std::memcpy(buffer, text.data(), copied * sizeof(char16_t));
        buffer[copied] = u'\0';
    }
    return static_cast<int>(std::min<std::size_t>(text.size(), size));
}

// One malloc block: header, palette, pixels, so FreeToolbarBitmap is a free().
ToolbarBitmap* CopyToCallerBitmap(const tunedock::BitmapImage& image) {
    std::size_t paletteBytes = image.palette.size() * sizeof(std::uint32_t);
    std::size_t total = sizeof(ToolbarBitmap) + paletteBytes + image.pixels.size();
    auto* block = static_cast<std::uint8_t*>(std::malloc(total));
    if (!block) return nullptr;
    // The header holds pointers, so its size is a multiple of their alignment and the 32-bit
    // palette entries that follow it are aligned too.
    auto* palette = reinterpret_cast<std::uint32_t*>(block + sizeof(ToolbarBitmap));
    auto* pixels = block + sizeof(ToolbarBitmap) + paletteBytes;
    if (paletteBytes > 0) std::memcpy(palette, image.palette.data(), paletteBytes);
    std::memcpy(pixels, image.pixels.data(), image.pixels.size());
    // Both pointers lead back into this same block, so they must not be freed separately and die
    // with it. An image without palette entries gets a null palette pointer.
    auto* bitmap = new (block) ToolbarBitmap{image.width,
                                             image.height,
                                             image.bitsPerPixel,
                                             image.rowBytes,
                                             static_cast<std::uint32_t>(image.palette.size()),
                                             image.palette.empty() ? nullptr : palette,
                                             pixels};
    return bitmap;
}

}  // namespace

extern "C" {

ToolbarBitmap* GetToolbarBitmap(void) {
    auto bytes =
        tunedock::FindModuleResource(tunedock::kBitmapResource, tunedock::ResourceId(tunedock::kToolbarBitmapId));
    if (!bytes) return nullptr;
    auto image = tunedock::DecodeBmp(*bytes);
    return image ? CopyToCallerBitmap(*image) : nullptr;
}

int GetToolbarText(char16_t* buffer, unsigned size) { return BoundedCopy(kToolbarText, buffer, size); }

int GetDescription(char16_t* buffer, unsigned size) { return BoundedCopy(kDescription, buffer, size); }

CArdvaneExtension* CreateExtensionObject(void) {
    // Catches whatever allocation or the constructor throws, since the constructor also loads
    // defaults and the logo, and no exception should cross the C boundary.
    try {
        return new CArdvaneExtension();
    } catch (...) {
        return nullptr;
    }
}

void DeleteExtensionObject(CArdvaneExtension* object) { delete object; }

}  // extern "C"
