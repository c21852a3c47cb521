// The Qt painter device context: its objects, its fonts and what its shapes cover.
#include "platform/painter/painter_device_context.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include "tests/support/painted_image.h"

namespace {

using tunedock::painter::PainterDeviceContext;
using tunedock::testing::At;
using tunedock::testing::kWhite;
using tunedock::testing::Name;
using tunedock::testing::WhiteImage;

// Registered during static initialisation, before the tests run; the framework takes ownership of
// the environment. Fonts and the palette need the application object.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new tunedock::testing::GuiEnvironment);

// The zeroed structure supplies the terminator after the copied name, so face must be shorter than
// lfFaceName. A negative height asks for a character height, a positive one for a cell height.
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
    // The handles answered here are the context's own initial objects. They are kept because
    // selecting them again is what frees the new ones for deletion.
    HGDIOBJ stockPen = dc.SelectObject(pen);
    HGDIOBJ stockBrush = dc.SelectObject(brush);
    HGDIOBJ stockFont = dc.SelectObject(font);
    EXPECT_NE(stockPen, 0u);
    EXPECT_NE(stockPen, stockBrush);
    EXPECT_NE(stockBrush, stockFont);
    // A refused deletion must leave the pen usable: the next line still gets its handle back from
    // SelectObject.
    EXPECT_FALSE(dc.DeleteObject(pen)) << "still selected";
    EXPECT_EQ(dc.SelectObject(stockPen), pen);
    EXPECT_EQ(dc.SelectObject(stockBrush), brush);
    EXPECT_EQ(dc.SelectObject(stockFont), font);
    EXPECT_TRUE(dc.DeleteObject(pen));
    EXPECT_TRUE(dc.DeleteObject(brush));
    EXPECT_TRUE(dc.DeleteObject(font));
    EXPECT_FALSE(dc.DeleteObject(pen)) << "already deleted";
    EXPECT_FALSE(dc.DeleteObject(stockPen)) << "stock";
    EXPECT_EQ(dc.SelectObject(pen), 0u);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    // Each setter answers the value it replaces, so the first call shows that black is the initial
    // colour and the second that the new one was stored.
    EXPECT_EQ(dc.SetTextColor(RGB(7, 8, 9)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(RGB(0, 0, 0)), RGB(7, 8, 9));
}

TEST(PainterDeviceContext, ArialIsServedByLiberationSansAtTheCharacterHeight) {
    QImage image = WhiteImage(4, 4);
    PainterDeviceContext dc(image, 96);
    HGDIOBJ stock = dc.SelectObject(dc.CreateFontIndirect(Font(u"Arial", -13, FW_BOLD)));
    // The 13 here is the number of characters in the text; that it equals the font height is a
    // coincidence.
    SIZE measured = dc.GetTextExtent(u"03:45 Shuffle", 13);
    QFont liberation(QStringLiteral("Liberation Sans"));
    // The height of -13 means 13 pixels of character height, which is what setPixelSize takes. The
    // 96 dpi of the context must not scale it again.
    liberation.setPixelSize(13);
    liberation.setBold(true);
    QFontMetrics metrics(liberation);
    EXPECT_EQ(measured.cx, metrics.horizontalAdvance(QStringLiteral("03:45 Shuffle")));
    EXPECT_EQ(measured.cy, metrics.height());
    // The inner call puts the first font back and answers the created one, which is then no longer
    // selected and can be deleted.
    dc.DeleteObject(dc.SelectObject(stock));
}

TEST(PainterDeviceContext, ShapesCoverTheirRectangleOutlinedByThePenFilledByTheBrush) {
    QImage image = WhiteImage(20, 20);
    {
        // The context lives in its own scope, so drawing has ended before the pixels are read.
        PainterDeviceContext dc(image, 96);
        // After this line pen holds the previous pen, not the red one. The red one comes back from
        // SelectObject at the end of the scope.
        HGDIOBJ pen = dc.SelectObject(dc.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        HGDIOBJ brush = dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
        // Corner sizes of zero keep the corners square, so the pixel at 2,2 belongs to the
        // outline. The right and bottom edges are exclusive: 2 to 12 paints pixels 2 to 11.
        dc.RoundRect(2, 2, 12, 12, 0, 0);
        dc.FillSolidRect({14, 2, 18, 4}, RGB(0, 255, 0));
        // An etched top edge is two lines, here rows 16 and 17; row 18 must stay white although it
        // lies within the rectangle.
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
    // The edge colours come from the application's palette, so they are looked up rather than
    // written as constants.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(At(image, 10, 16), Name(palette.color(QPalette::Dark))) << "etched: the shadow line first";
    EXPECT_EQ(At(image, 10, 17), Name(palette.color(QPalette::Light)));
    EXPECT_EQ(At(image, 10, 18), kWhite);
}

}  // namespace
