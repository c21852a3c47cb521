// An image list: equally sized 32-bit images, each with a transparency mask,
// as the logo keeps its picture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bmp_image.h"

namespace tunedock {

class ImageList {
public:
    // Images of width x height; initialCount and growBy only reserve room.
    ImageList(int width, int height, int initialCount, int growBy);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int ImageCount() const { return static_cast<int>(m_images.size()); }

    // Adds the bitmap (cut or padded to the list's size); pixels of maskColor
    // (0x00BBGGRR) become transparent. Answers the new image's index.
    int Add(const BitmapImage& bitmap, std::uint32_t maskColor);

    // 0xAARRGGBB; alpha 0 where the mask made the pixel transparent.
    std::uint32_t Pixel(int image, int x, int y) const;

private:
    int m_width;
    int m_height;
    int m_growBy;
    std::vector<std::vector<std::uint32_t>> m_images;
};

}  // namespace tunedock
