/*
 * Decodes the bitmaps built into the module, then damages copies of one of them to see that
 * decoding gives no image. Bytes come from a resource lookup by type and name, are copied into a
 * vector and passed to the decoder. A last test checks the lookup itself.
 */
#include "platform/bmp_image.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/resources.h"

namespace tunedock {
namespace {

// A missing resource is reported as a failure here and gives an empty vector, so the caller goes
// on and stops at its own assertion.
std::vector<std::uint8_t> Resource(int id) {
    auto bytes = FindModuleResource(kBitmapResource, ResourceId(id));
    EXPECT_TRUE(bytes.has_value()) << id;
    return bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>();
}

// Writes the low byte first, as BMP fields are stored: 0x7FFFFFFF becomes FF FF FF 7F.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BmpImage, ModuleBitmapsHaveTheirFixedSizes) {
    auto toolbar = DecodeBmp(Resource(31960));
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->width, 16);
    EXPECT_EQ(toolbar->height, 16);
    EXPECT_EQ(toolbar->bitsPerPixel, 24);
    EXPECT_EQ(toolbar->PixelRgb(0, 0), 0xC0C0C0u) << "silver background";

    auto logo = DecodeBmp(Resource(32537));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width, 32);
    EXPECT_EQ(logo->height, 32);
    EXPECT_EQ(logo->bitsPerPixel, 8);
    EXPECT_FALSE(logo->palette.empty());
    EXPECT_EQ(logo->PixelRgb(0, 0), 0xC0C0C0u);
}

TEST(BmpImage, MalformedFilesFailCleanly) {
    const std::vector<std::uint8_t> good = Resource(32537);
    struct Fault {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Offsets are those of the BMP headers: 10 pixel data, 18 width, 22 height, 28 bits per pixel,
    // 30 compression, 46 palette count. 0x80000000 is the lowest signed height, which has no
    // positive counterpart.
    const Fault faults[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"truncated-header", [](auto& b) { b.resize(30); }},
        {"truncated-palette", [](auto& b) { b.resize(60); }},
        {"truncated-pixels", [](auto& b) { b.resize(b.size() - 1); }},
        {"wrong-magic", [](auto& b) { b[0] = 'X'; }},
        {"hostile-width", [](auto& b) { Put32(b, 18, 0x7FFFFFFF); }},
        {"negative-width", [](auto& b) { Put32(b, 18, 0xFFFFFFF0); }},
        {"hostile-height", [](auto& b) { Put32(b, 22, 0x80000000); }},
        {"compressed", [](auto& b) { Put32(b, 30, 1); }},
        {"hostile-palette-count", [](auto& b) { Put32(b, 46, 0x40000000); }},
        {"pixel-offset-past-end", [](auto& b) { Put32(b, 10, 0xFFFFFFF0); }},
        {"four-bits-per-pixel", [](auto& b) { b[28] = 4; }},
    };
    for (const Fault& fault : faults) {
        // A fresh copy keeps one case's damage out of the next.
        std::vector<std::uint8_t> bytes = good;
        fault.damage(bytes);
        EXPECT_FALSE(DecodeBmp(bytes).has_value()) << fault.name;
    }
}

TEST(Resources, LookupIgnoresCaseAndMissesCleanly) {
    EXPECT_TRUE(FindModuleResource("js", "tunedock.min.js"));
    EXPECT_TRUE(FindModuleResource("bitmap", "#31960"));
    EXPECT_FALSE(FindModuleResource(kBitmapResource, "#1"));
    EXPECT_FALSE(FindModuleResource("JS", "OTHER.JS"));
}

}  // namespace
}  // namespace tunedock
