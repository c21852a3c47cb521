/*
 * Draws through the Qt painter context into small white images and reads single pixels back. The
 * first tests cover the context alone: object handles, font metrics and shape edges. The last one
 * draws a whole default player through DrawPreview, saves the picture and samples it at points
 * taken partly from the returned layout. The global environment must have made the application
 * object before fonts or the palette are used.
 */
#include "platform/painter/painter_device_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include "preview/preview_draw.h"

namespace {

using tunedock::PreviewFill;
using tunedock::PreviewLayout;
using tunedock::PreviewPart;
using tunedock::ui::PainterDeviceContext;

// The application object the host would have made, for the whole run.
class GuiEnvironment : public ::testing::Environment {
public:
    // The application keeps references to the count and the arguments, so they are members that
    // live as long as it does.
    void SetUp() override { m_app = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    // Destroyed here, while the framework is still running, and not left to the end of the
    // process.
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    // A writable array, because the argument list takes pointers to non-const characters.
    char m_name[16] = "painter_tests";
    // The null after the name ends the list, as for the arguments of main.
    char* m_argv[2] = {m_name, nullptr};
    // Declared last, so that even without TearDown it would be destroyed before the arguments it
    // refers to.
    std::unique_ptr<QGuiApplication> m_app;
};
// The framework owns and deletes the environment; the pointer exists so that registration happens
// during static initialisation.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// A new QImage has undefined contents, so it must be filled before untouched pixels can be
// expected to be white.
QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Colours as "#rrggbb", so that a failure shows them plainly.
std::string At(const QImage& image, int x, int y) { return image.pixelColor(x, y).name().toStdString(); }
std::string Name(const QColor& color) { return color.name().toStdString(); }
// A COLORREF keeps red in its lowest byte, unlike Qt's packed colours, so the channels are passed
// one by one.
std::string Name(COLORREF color) { return Name(QColor(GetRValue(color), GetGValue(color), GetBValue(color))); }
const std::string kWhite = "#ffffff";

// Does not check the length: the name and its terminator must fit into lfFaceName.
LOGFONTW Font(const char16_t* face, int height, int weight) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::u16string_view name(face);
    std::copy(name.begin(), name.end(), font.lfFaceName);
    return font;
}

TEST(PainterDeviceContext, ObjectsAnswerThePreviousOfTheirKindAndAreDeletedOnlyWhenFree) {
    QImage image = WhiteImage(4, 4);
    PainterDeviceContext dc(image, 144);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 144);
    HGDIOBJ pen = dc.CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ brush = dc.CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ font = dc.CreateFontIndirect(Font(u"Arial", -13, FW_BOLD));
    // Handles are kept per kind: selecting a pen answers a pen and leaves the brush and the font
    // selected.
    HGDIOBJ stockPen = dc.SelectObject(pen);
    HGDIOBJ stockBrush = dc.SelectObject(brush);
    HGDIOBJ stockFont = dc.SelectObject(font);
    EXPECT_NE(stockPen, 0u);
    EXPECT_NE(stockPen, stockBrush);
    EXPECT_NE(stockBrush, stockFont);
    EXPECT_FALSE(dc.DeleteObject(pen)) << "still selected";
    // Putting the first pen back answers ours, which proves that the refused deletion did not drop
    // it. The deletions below work only after these three calls.
    EXPECT_EQ(dc.SelectObject(stockPen), pen);
    EXPECT_EQ(dc.SelectObject(stockBrush), brush);
    EXPECT_EQ(dc.SelectObject(stockFont), font);
    EXPECT_TRUE(dc.DeleteObject(pen));
    EXPECT_TRUE(dc.DeleteObject(brush));
    EXPECT_TRUE(dc.DeleteObject(font));
    EXPECT_FALSE(dc.DeleteObject(pen)) << "already deleted";
    EXPECT_FALSE(dc.DeleteObject(stockPen)) << "stock";
    // A deleted handle cannot be selected; zero reports the failure.
    EXPECT_EQ(dc.SelectObject(pen), 0u);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetTextColor(RGB(7, 8, 9)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(RGB(0, 0, 0)), RGB(7, 8, 9));
}

TEST(PainterDeviceContext, ArialIsServedByLiberationSansAtTheCharacterHeight) {
    QImage image = WhiteImage(4, 4);
    PainterDeviceContext dc(image, 96);
    // The created font has no variable of its own: it stays reachable through the selection until
    // the last line of the test.
    HGDIOBJ stock = dc.SelectObject(dc.CreateFontIndirect(Font(u"Arial", -13, FW_BOLD)));
    SIZE measured = dc.GetTextExtent(u"03:45 Shuffle", 13);
    // The expected size is measured with Qt directly, so the test does not depend on particular
    // glyph widths, only on both sides using the same font.
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(13);
    liberation.setBold(true);
    QFontMetrics metrics(liberation);
    EXPECT_EQ(measured.cx, metrics.horizontalAdvance(QStringLiteral("03:45 Shuffle")));
    EXPECT_EQ(measured.cy, metrics.height());
    dc.DeleteObject(dc.SelectObject(stock));
}

TEST(PainterDeviceContext, ShapesCoverTheirRectangleOutlinedByThePenFilledByTheBrush) {
    QImage image = WhiteImage(20, 20);
    {
        PainterDeviceContext dc(image, 96);
        // The swap leaves the old object in the variable, so the same pattern at the end of the
        // scope restores it and deletes the new one.
        HGDIOBJ pen = dc.SelectObject(dc.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        HGDIOBJ brush = dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
        dc.RoundRect(2, 2, 12, 12, 0, 0);
        // Covers columns 14 to 17 and rows 2 to 3, which the samples at 17 and 18 check from both
        // sides.
        dc.FillSolidRect({14, 2, 18, 4}, RGB(0, 255, 0));
        dc.DrawEdge({0, 16, 20, 20}, EDGE_ETCHED, BF_TOP);
        dc.DeleteObject(dc.SelectObject(pen));
        dc.DeleteObject(dc.SelectObject(brush));
    }
    EXPECT_EQ(At(image, 2, 2), "#ff0000");
    EXPECT_EQ(At(image, 11, 11), "#ff0000");
    EXPECT_EQ(At(image, 6, 6), "#0000ff");
    EXPECT_EQ(At(image, 12, 12), kWhite) << "right and bottom are outside";
    EXPECT_EQ(At(image, 17, 3), "#00ff00");
    EXPECT_EQ(At(image, 18, 3), kWhite);
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(At(image, 10, 16), Name(palette.color(QPalette::Dark))) << "etched: the shadow line first";
    EXPECT_EQ(At(image, 10, 17), Name(palette.color(QPalette::Light)));
    EXPECT_EQ(At(image, 10, 18), kWhite);
}

// The default player drawn as the host shows it; the picture is kept in the
// build folder for a person to look at.
TEST(PainterDeviceContext, DefaultPlayerPreviewHasItsColoursWhereTheyBelong) {
    // Left at its defaults: the fixed sample points below depend on the default layout in a
    // rectangle of 800 by 120.
    CArdvaneExtension player;
    QImage image = WhiteImage(800, 120);
    PreviewLayout layout;
    {
        PainterDeviceContext dc(image, 96);
        // The layout is kept beyond the context, because it tells where the movable parts were
        // drawn.
        layout = tunedock::DrawPreview(dc, player, {0, 0, 800, 120});
    }
    // Saving does not make missing folders, so they are made first.
    std::filesystem::create_directories(TUNEDOCK_BINARY_DIR "/artifacts");
    ASSERT_TRUE(image.save(TUNEDOCK_BINARY_DIR "/artifacts/preview-default.png", "PNG"));

    // Find must have a result, and std::get throws if the part is not a plain fill, so a change in
    // how a part is drawn shows up here.
    RECT track = std::get<PreviewFill>(layout.Find(PreviewPart::SeekTrack)->drawing).box;
    RECT progress = std::get<PreviewFill>(layout.Find(PreviewPart::SeekProgress)->drawing).box;
    RECT level = std::get<PreviewFill>(layout.Find(PreviewPart::VolumeLevel)->drawing).box;
    // Halfway down the track, clear of its edges. With the track at 99 to 103 this is row 101.
    int middle = (track.top + track.bottom) / 2;
    struct Sample {
        const char* where;
        int x, y;
        std::string color;
    };
    // Points are chosen beside or below symbols, since glyph pixels would change the colour. The
    // seek track is sampled between the end of the progress and its own end: with 382 and 545 that
    // is column 463.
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
    // Counts bright pixels instead of testing one, because glyph shapes and smoothed edges vary.
    // The bar's colour has a lightness of about 41, far below the limit of 200, so it adds nothing
    // to the count.
    int light = 0;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x) light += image.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(light, 50);
}

}  // namespace
