/*
 * Tests the colour picker button: its size, its painting and the notifications it sends while its
 * pop-up is open. The ColorPicker tests use the shared fixture, which records notifications in
 * m_notes, and compare pixels of the grabbed widget with palette colours. The ThemedPicker tests
 * build the picker against a fake theme library and look at the draw calls that library recorded.
 */
#include "ui/color_picker.h"

#include <gtest/gtest.h>

#include "tests/ui/fake_theme.h"
#include "tests/ui/picker_fixture.h"
#include "ui/qt_color.h"
#include "ui/system_metrics.h"

namespace tunedock::ui {
namespace {

using testing::FakeThemeLoader;
using testing::Notification;

class ColorPicker : public testing::PickerFixture {};

TEST_F(ColorPicker, SizesItselfForTheArrowAndTheEdges) {
    const SystemMetrics metrics = PlatformMetrics(m_picker->style());
    // The arrow is a square. With a side of 17 and edges of 2 the picker is 21 high, the arrow
    // starts at 120 - 17 - 2 = 101, and the least width is 2 * (17 + 2) = 38.
    const int arrow =
        std::max({metrics.hThumbWidth, metrics.vThumbHeight, 5 * metrics.edgeWidth, 5 * metrics.edgeHeight});
    EXPECT_EQ(m_picker->geometry(), QRect(20, 20, 120, arrow + 2 * metrics.edgeHeight));
    EXPECT_EQ(m_picker->ArrowRect(), QRect(120 - arrow - metrics.edgeWidth, metrics.edgeHeight, arrow, arrow));
    m_picker->setGeometry(20, 20, 10, 50);
    m_picker->AdjustSize();
    EXPECT_EQ(m_picker->width(), 2 * (arrow + metrics.edgeWidth)) << "never narrower than two arrows";
}

TEST_F(ColorPicker, DrawsItsSwatchLeftOfTheArrow) {
    m_picker->SetColor(RGB(200, 10, 30));
    QImage picture = m_picker->grab().toImage();
    const QRect arrow = m_picker->ArrowRect();
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(200, 10, 30));
    EXPECT_EQ(picture.pixelColor(arrow.left() - 5, m_picker->height() / 2), QColor(200, 10, 30));
    EXPECT_EQ(picture.pixel(0, 0), m_picker->palette().color(QPalette::Dark).rgb()) << "the frame";
    EXPECT_NE(picture.pixelColor(arrow.center()), QColor(200, 10, 30));

    // Without a colour the swatch area shows the plain button colour. A disabled picker does the
    // same in its disabled shade, even though a colour is set.
    m_picker->SetColor(kNoColor);
    picture = m_picker->grab().toImage();
    EXPECT_EQ(picture.pixel(4, 4), m_picker->palette().color(QPalette::Button).rgb());
    m_picker->SetColor(RGB(200, 10, 30));
    m_picker->setEnabled(false);
    picture = m_picker->grab().toImage();
    EXPECT_EQ(picture.pixel(4, 4), m_picker->palette().color(QPalette::Disabled, QPalette::Button).rgb());
}

TEST_F(ColorPicker, ReportsDropDownThenChangesThenCloseUpAndOk) {
    m_picker->SetColor(RGB(1, 2, 3));
    QTest::keyClick(m_picker, Qt::Key_Space);
    ui::CColorPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(m_picker->IsDropped());
    // RGB(1, 2, 3) is not a named colour. The first Down goes to More Colors, which reports the
    // initial colour, and the second wraps to cell 0, Black; hence the two change notes below.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    Settle();
    EXPECT_EQ(m_notes, (std::vector<Notification>{{UM_PICKER_DROPDOWN, RGB(1, 2, 3), kId},
                                                  {UM_PICKER_CHANGE, RGB(1, 2, 3), kId},
                                                  {UM_PICKER_CHANGE, RGB(0, 0, 0), kId},
                                                  {UM_PICKER_CLOSEUP, RGB(0, 0, 0), kId},
                                                  {UM_PICKER_OK, RGB(0, 0, 0), kId}}));
    EXPECT_EQ(m_picker->GetColor(), RGB(0, 0, 0));
}

// A picker made while a visual-style library answers.
class ThemedPicker : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake answers only while the constructor runs, so the picker has to keep the theme
        // library it got there for its later draws.
        ReplaceThemeLoader(&m_loader);
        m_picker = std::make_unique<CColorPicker>();
        ReplaceThemeLoader(nullptr);
        m_picker->setGeometry(0, 0, 100, 12);
        m_picker->AdjustSize();
    }
    // Declared before m_picker and so destroyed after it: the picker never outlives the module it
    // draws with.
    FakeThemeLoader m_loader;
    std::unique_ptr<CColorPicker> m_picker;
};

TEST_F(ThemedPicker, DrawsTheComboArrowWithTheCachedTheme) {
    m_picker->grab();
    m_picker->grab();
    ASSERT_EQ(m_loader.module.drawn.size(), 2u);
    EXPECT_EQ(m_loader.module.opened.size(), 1u) << "the theme stays open between draws";
    EXPECT_EQ(m_loader.module.opened[0].second, u"COMBOBOX");
    const auto& draw = m_loader.module.drawn[0];
    EXPECT_EQ(draw.part, 1);
    EXPECT_EQ(draw.state, 1);
    EXPECT_EQ(draw.rect, m_picker->ArrowRect());
    EXPECT_EQ(draw.clip, m_picker->ArrowRect());
    // Only the state changes for a pressed button, from 1 to 3.
    m_picker->setDown(true);
    m_picker->grab();
    EXPECT_EQ(m_loader.module.drawn.back().state, 3) << "pressed";
}

TEST_F(ThemedPicker, WithoutTheComboThemeNoArrowIsDrawn) {
    // Set after the picker was built, and still in time, because the theme is not opened by the
    // constructor.
    m_loader.module.openFails = true;
    m_picker->SetColor(RGB(9, 9, 9));
    QImage picture = m_picker->grab().toImage();
    EXPECT_TRUE(m_loader.module.drawn.empty());
    // The arrow's place is left in the button colour: neither a plain arrow nor the swatch fills
    // it.
    EXPECT_EQ(picture.pixel(m_picker->ArrowRect().center()), m_picker->palette().color(QPalette::Button).rgb());
}

}  // namespace
}  // namespace tunedock::ui
