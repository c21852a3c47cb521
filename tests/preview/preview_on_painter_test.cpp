// The preview drawn on the Qt painter device context, as the host draws it.
#include <gtest/gtest.h>

#include <filesystem>

#include <tunedock/extension.h>

#include "platform/painter/painter_device_context.h"
#include "preview/preview_draw.h"
#include "tests/support/painted_image.h"

namespace {

using tunedock::PreviewFill;
using tunedock::PreviewLayout;
using tunedock::PreviewPart;
using tunedock::painter::PainterDeviceContext;
using tunedock::testing::At;
using tunedock::testing::kWhite;
using tunedock::testing::Name;
using tunedock::testing::WhiteImage;

// Registration happens while statics are initialised, before the tests run. GoogleTest takes
// ownership of the environment and deletes it, so the pointer exists only to trigger the call.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new tunedock::testing::GuiEnvironment);

// The default player drawn as the host shows it; the picture is kept in the
// build folder for a person to look at.
TEST(PreviewOnPainter, DefaultPlayerPreviewHasItsColoursWhereTheyBelong) {
    CArdvaneExtension player;
    QImage image = WhiteImage(800, 120);
    // Declared outside the block because the layout is still needed for sampling after the device
    // context is gone.
    PreviewLayout layout;
    {
        // The block ends the device context's life before the image is saved and read, so nothing
        // is still painting on it.
        PainterDeviceContext dc(image, 96);
        layout = tunedock::DrawPreview(dc, player, {0, 0, 800, 120});
    }
    // QImage::save does not create folders. An already existing folder is not an error here.
    std::filesystem::create_directories(TUNEDOCK_BINARY_DIR "/artifacts");
    ASSERT_TRUE(image.save(TUNEDOCK_BINARY_DIR "/artifacts/preview-default.png", "PNG"));

    // Bars are located through the layout that was actually drawn, so the samples below follow
    // them if they move.
    RECT track = std::get<PreviewFill>(layout.Find(PreviewPart::SeekTrack)->drawing).box;
    RECT progress = std::get<PreviewFill>(layout.Find(PreviewPart::SeekProgress)->drawing).box;
    RECT level = std::get<PreviewFill>(layout.Find(PreviewPart::VolumeLevel)->drawing).box;
    int middle = (track.top + track.bottom) / 2;
    struct Sample {
        const char* where;
        int x, y;
        std::string color;
    };
    // Points avoid symbols and edges, where antialiasing would mix colours. For example, (430, 78)
    // is about 18 from the play button's centre at (420, 63), inside its radius of 23 but below
    // the symbol. The seek track is sampled halfway between the end of the progress and the end of
    // the track, where the accent does not cover it.
    const Sample samples[] = {
        {"above the bar: untouched", 400, 5, kWhite},
        {"bar fill", 300, 114, Name(RGB(37, 37, 45))},
        {"bar fill between the columns", 520, 40, Name(RGB(37, 37, 45))},
        {"accent circle, beside its symbol", 420, 47, Name(player.m_crAccent)},
        {"accent circle, below its symbol", 430, 78, Name(player.m_crAccent)},
        {"cover panel", 30, 95, Name(player.m_crPanelBg)},
        {"previous button panel, below its symbol", 366, 78, Name(player.m_crPanelBg)},
        {"seek track", (progress.right + track.right) / 2, middle, Name(player.m_crTrack)},
        {"seek progress", (track.left + progress.right) / 2, middle, Name(player.m_crAccent)},
        {"volume level", (level.left + level.right) / 2, (level.top + level.bottom) / 2, Name(player.m_crAccent2)},
    };
    for (const Sample& s : samples) EXPECT_EQ(At(image, s.x, s.y), s.color) << s.where << " at " << s.x << "," << s.y;

    // The title is drawn in the light text colour over the dark bar.
    RECT title = std::get<tunedock::PreviewText>(layout.Find(PreviewPart::Title)->drawing).box;
    int light = 0;
    // Right and bottom are exclusive, and each pixel that passes adds one. The bar's own lightness
    // is about 41, so only the text can exceed 200.
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x) light += image.pixelColor(x, y).lightness() > 200;
    // A loose lower bound, since the exact count varies with the font and its antialiasing.
    EXPECT_GT(light, 50);
}

}  // namespace
