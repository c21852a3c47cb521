/*
 * Keeps pictures as row-by-row arrays of 0xAARRGGBB pixels, all of one size. Adding a bitmap folds
 * its mask colour into alpha 0 and gives the other pixels alpha 255, so reading a pixel needs no
 * separate mask.
 */
#include "platform/image_list.h"

namespace tunedock {

ImageList::ImageList(int width, int height, int initialCount, int growBy)
    : m_width(width), m_height(height), m_growBy(growBy < 1 ? 1 : growBy) {
    m_images.reserve(static_cast<std::size_t>(initialCount > 0 ? initialCount : m_growBy));
}

int ImageList::Add(const BitmapImage& bitmap, std::uint32_t maskColor) {
    // The mask colour is a colour reference (red lowest); pixels read as 0x00RRGGBB.
    std::uint32_t maskRgb = ((maskColor & 0xFF) << 16) | (maskColor & 0xFF00) | ((maskColor >> 16) & 0xFF);
    // Zero is transparent black, so what a smaller bitmap does not cover stays transparent.
    std::vector<std::uint32_t> image(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    for (int y = 0; y < m_height && y < bitmap.height; ++y) {
        for (int x = 0; x < m_width && x < bitmap.width; ++x) {
            std::uint32_t rgb = bitmap.PixelRgb(x, y);
            image[static_cast<std::size_t>(y) * m_width + x] = rgb == maskRgb ? 0 : 0xFF000000u | rgb;
        }
    }
    m_images.push_back(std::move(image));
    return ImageCount() - 1;
}

std::uint32_t ImageList::Pixel(int image, int x, int y) const {
    // The image must be below ImageCount(); at width 16, x 2, y 1 is element 18.
    return m_images[static_cast<std::size_t>(image)][static_cast<std::size_t>(y) * m_width + x];
}

}  // namespace tunedock
