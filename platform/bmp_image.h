// Reads Windows BMP files (BITMAPINFOHEADER, uncompressed, 8 or 24 bits per
// pixel), the format of the module's bitmap resources.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tunedock {

struct BitmapImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int rowBytes = 0;                    // bytes of one row of `pixels`, padded to 4
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, 8-bit images only
    std::vector<std::uint8_t> pixels;    // rows from top to bottom

    // The colour of one pixel as 0x00RRGGBB.
    std::uint32_t PixelRgb(int x, int y) const;
};

// Nothing for a file that is not such a BMP, is cut short or announces sizes
// its bytes cannot hold.
std::optional<BitmapImage> DecodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace tunedock
