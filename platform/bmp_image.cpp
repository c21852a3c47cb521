// Windows BMP: BITMAPFILEHEADER, BITMAPINFOHEADER, optional palette, pixel rows.
#include "platform/bmp_image.h"

#include <cstring>

namespace tunedock {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxDimension = 4096;

// Little-endian and without a bounds check, so callers test the size first. The top byte is cast
// because a promoted int shifted by 24 could reach the sign bit.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

// Takes x and y unchecked; the caller keeps them inside width and height. Rows are rowBytes apart,
// so padding is stepped over.
std::uint32_t BitmapImage::PixelRgb(int x, int y) const {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
    // An index past the end of a short palette gives black.
    if (bitsPerPixel == 8) return row[x] < palette.size() ? palette[row[x]] : 0;
    const std::uint8_t* bgr = row + 3 * static_cast<std::size_t>(x);
    return (static_cast<std::uint32_t>(bgr[2]) << 16) | (bgr[1] << 8) | bgr[0];
}

std::optional<BitmapImage> DecodeBmp(std::span<const std::uint8_t> bytes) {
    // The 54 bytes required here cover every fixed offset read below, the last of which ends at
    // byte 50.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    std::uint32_t pixelOffset = Read32(bytes, 10);
    std::uint32_t headerSize = Read32(bytes, 14);
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
    std::int64_t width = static_cast<std::int32_t>(Read32(bytes, 18));
    std::int64_t height = static_cast<std::int32_t>(Read32(bytes, 22));
    std::uint16_t planes = Read16(bytes, 26);
    std::uint16_t bitsPerPixel = Read16(bytes, 28);
    std::uint32_t compression = Read32(bytes, 30);
    std::uint32_t colorsUsed = Read32(bytes, 46);

    // A negative height marks rows stored from top to bottom.
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (headerSize < kInfoHeaderSize || planes != 1 || compression != 0) return std::nullopt;
    if (bitsPerPixel != 8 && bitsPerPixel != 24) return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return std::nullopt;

    BitmapImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.bitsPerPixel = bitsPerPixel;
    // Rounds a row up to whole 4-byte groups: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is
    // 4, so 16 bytes.
    image.rowBytes = ((image.width * bitsPerPixel + 31) / 32) * 4;

    if (bitsPerPixel == 8) {
        // Zero colours used stands for the full 256.
        std::size_t paletteCount = colorsUsed == 0 ? 256 : colorsUsed;
        // Counts from the announced header size, so a longer header still leads to its palette.
        std::size_t paletteStart = kFileHeaderSize + headerSize;
        if (paletteCount > 256 || paletteStart > bytes.size() || (bytes.size() - paletteStart) / 4 < paletteCount)
            return std::nullopt;
        for (std::size_t i = 0; i < paletteCount; ++i) {
            std::size_t at = paletteStart + 4 * i;
            image.palette.push_back((static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (bytes[at + 1] << 8) |
                                    bytes[at]);
        }
    }

    std::size_t pixelBytes = static_cast<std::size_t>(image.rowBytes) * static_cast<std::size_t>(image.height);
    // The offset is compared first so that the subtraction cannot wrap.
    if (pixelOffset > bytes.size() || bytes.size() - pixelOffset < pixelBytes) return std::nullopt;
    image.pixels.resize(pixelBytes);
    for (int row = 0; row < image.height; ++row) {
        // Bottom-up files are turned over here: with 3 rows, row 0 comes from source row 2.
        int sourceRow = topDown ? row : image.height - 1 - row;
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * image.rowBytes,
                    bytes.data() + pixelOffset + static_cast<std::size_t>(sourceRow) * image.rowBytes,
                    static_cast<std::size_t>(image.rowBytes));
    }
    return image;
}

}  // namespace tunedock
