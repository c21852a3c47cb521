/*
 * Checks the icon list from measuring to painting. Item height and the glyph and text rectangles
 * are compared for several screen resolutions, then the glyph chosen for an icon name and the font
 * it is drawn with. The last test paints items into an image and looks for ink in the glyph and
 * name columns.
 */
#include "ui/icon_combo.h"

#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>

namespace tunedock::ui {
namespace {

TEST(IconCombo, MeasuresItemsForTheScreen) {
    struct Case {
        int dpi;
        int height;
        QRect glyph;
        int textLeft;
    };
    // At 100 dpi the measures stay those of 96. At 120 the height is 24 * 120 / 96 = 30, and the
    // glyph's 2 and 18 become 2.5 and 22.5, expected as 3 and 23.
    const Case cases[] = {
        {96, 24, QRect(2, 0, 18, 24), 24},
        {100, 24, QRect(2, 0, 18, 24), 24},
        {120, 30, QRect(3, 0, 23, 24), 30},
    };
    for (const Case& c : cases) {
        CIconCombo combo(nullptr, c.dpi);
        EXPECT_EQ(combo.MeasureItem(), c.height) << c.dpi;
        IconItemLayout layout = LayOutIconItem(QRect(0, 0, 200, 24), c.dpi);
        EXPECT_EQ(layout.glyph, c.glyph) << c.dpi;
        EXPECT_EQ(layout.text, QRect(c.textLeft, 0, 200, 24)) << c.dpi << ": the name, same width";
    }
    CIconCombo combo(nullptr, 96);
    combo.addItems({"(none)", "play"});
    EXPECT_EQ(combo.view()->sizeHintForRow(1), 24);
}

TEST(IconCombo, ChoosesTheGlyphByTheIconFont) {
    struct Case {
        std::u16string_view font;
        std::u16string_view name;
        std::u16string_view glyph;
    };
    // An unknown name gives no glyph in Font Awesome, but a fallback glyph in Material Icons.
    const Case cases[] = {
        {u"Font Awesome", u"play", u"\uF04B"},           {u"FontAwesome", u"pause", u"\uF04C"},
        {u"Font Awesome", u"no-such-icon", u""},         {u"Material Icons", u"play arrow", u"\uE037"},
        {u"Material Icons", u"no such icon", u"\uE88A"},
    };
    for (const Case& c : cases) {
        CIconCombo combo;
        combo.m_strIconFont = std::u16string(c.font);
        EXPECT_EQ(combo.GlyphFor(std::u16string(c.name)), c.glyph) << std::string(c.name.begin(), c.name.end());
    }
}

TEST(IconCombo, DrawsGlyphsTwelvePointsHighInTheFontsFamily) {
    CIconCombo combo;
    combo.m_strIconFont = u"IconFontWhoseNameIsFarTooLongForAFace";
    CArdvaneExtension object;
    object.m_strIconFont = combo.m_strIconFont;
    QFont font = combo.GlyphFont(96);
    // Twelve points are 12 * 96 / 72 = 16 pixels here, and 12 * 120 / 72 = 20 at 120 dpi.
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.family(),
              QString::fromStdU16String(object.GetFamilyName(combo.m_strIconFont.c_str()).substr(0, 31)));
    // Shows that the name was long enough for the cut to 31 characters to matter.
    EXPECT_EQ(font.family().size(), 31);
    EXPECT_EQ(combo.GlyphFont(120).pixelSize(), 20);
}

// Ink in a column range of a drawn item, against the list's background.
bool HasInk(const QImage& image, int left, int right, const QColor& background) {
    // The right column is not included, so 0 to 24 and 24 to 80 share no pixel.
    for (int x = left; x < right; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != background) return true;
    return false;
}

TEST(IconCombo, DrawsTheGlyphBeforeTheNameButNoneForNone) {
    CIconCombo combo(nullptr, 96);
    combo.m_strIconFont = u"Font Awesome";
    combo.addItems({"(none)", "play"});
    const QColor background = combo.palette().color(QPalette::Base);
    for (int index : {0, 1}) {
        QImage image(200, 24, QImage::Format_RGB32);
        // Magenta counts as ink, so a glyph area that DrawItem left unpainted would fail the check
        // for "(none)".
        image.fill(Qt::magenta);
        QPainter painter(&image);
        combo.DrawItem(painter, image.rect(), index, false);
        painter.end();
        EXPECT_EQ(HasInk(image, 0, 24, background), index == 1) << "glyph of item " << index;
        EXPECT_TRUE(HasInk(image, 24, 80, background)) << "name of item " << index;
    }
}

}  // namespace
}  // namespace tunedock::ui
