/*
 * Tests the colour pop-up in two layers. The ColorPopupGrid tests call the plain functions for key
 * moves, scaling, hit testing and placement with fixed numbers, without opening a window. The
 * ColorPopup tests open the real pop-up from a picker, send it keys and mouse events, and compare
 * the notifications in m_notes, where a change note follows each move of the hot cell and a
 * close-up note comes before the final OK or cancel.
 */
#include "ui/color_popup.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QHelpEvent>
#include <QToolTip>
#include <set>

#include "tests/ui/picker_fixture.h"
#include "tests/ui/qt_environment.h"
#include "ui/color_table.h"
#include "ui/dpi_scale.h"
#include "ui/qt_color.h"

namespace tunedock::ui {
namespace {

using testing::Notification;
using testing::WhenModal;

// The last cell of the grid of 10 rows and 14 columns: 9 * 14 + 13 = 139.
constexpr int kSeaShell = 139;

// The index in NamedColors is also the cell number in the grid. An unknown name gives -1, so a
// name used to index the table must exist in it.
int Cell(std::u16string_view name) {
    auto colors = NamedColors();
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i].name == name) return static_cast<int>(i);
    return -1;
}

TEST(NamedColors, HoldsTheGridsHundredAndFortyDistinctColours) {
    auto colors = NamedColors();
    ASSERT_EQ(colors.size(), 140u);
    std::set<COLORREF> distinct;
    for (const NamedColor& entry : colors) distinct.insert(entry.color);
    EXPECT_EQ(distinct.size(), 140u);
    EXPECT_EQ(colors.front().name, u"Black");
    EXPECT_EQ(colors[kSeaShell].name, u"Sea Shell");
    EXPECT_EQ(colors[kSeaShell].color, RGB(255, 245, 238));
    EXPECT_EQ(colors[Cell(u"Navy")].color, RGB(0, 0, 128));
    // Fuchsia and Aqua are stored one step off Magenta and Cyan, as 254 instead of 255. This keeps
    // all entries distinct, and an exact search for RGB(255, 0, 255) finds Magenta alone.
    EXPECT_EQ(colors[Cell(u"Fuchsia")].color, RGB(254, 0, 254));
    EXPECT_EQ(colors[Cell(u"Aqua")].color, RGB(0, 254, 254));
    EXPECT_EQ(colors[Cell(u"Dark Slate Gray")].color, RGB(79, 79, 79));
    EXPECT_EQ(FindNamedColor(RGB(255, 0, 255)), Cell(u"Magenta"));
    EXPECT_EQ(FindNamedColor(RGB(0, 255, 255)), Cell(u"Cyan"));
    EXPECT_EQ(FindNamedColor(RGB(1, 2, 3)), -1);
}

TEST(ColorPopupGrid, ArrowKeysFollowTheKeyboardTable) {
    struct Case {
        int hot;
        int key;
        int next;
    };
    // The cells form one ring with More Colors between the last and the first: Right from 139 goes
    // there, and Right again to 0. Left and Right cross row ends, as 13 to 14, while Up and Down
    // move by 14, as 20 to 34. Leaving the top or bottom row leads to More Colors (130 is in row
    // 9, the last), and so does any arrow when no cell is hot. Other keys change nothing.
    const Case cases[] = {
        {kSeaShell, Qt::Key_Right, kMoreColorsCell},
        {kMoreColorsCell, Qt::Key_Right, 0},
        {kMoreColorsCell, Qt::Key_Down, 0},
        {kMoreColorsCell, Qt::Key_Up, kSeaShell},
        {kMoreColorsCell, Qt::Key_Left, kSeaShell},
        {5, Qt::Key_Up, kMoreColorsCell},
        {0, Qt::Key_Left, kMoreColorsCell},
        {14, Qt::Key_Left, 13},
        {13, Qt::Key_Right, 14},
        {20, Qt::Key_Down, 34},
        {34, Qt::Key_Up, 20},
        {130, Qt::Key_Down, kMoreColorsCell},
        {kNoCell, Qt::Key_Up, kMoreColorsCell},
        {kNoCell, Qt::Key_Down, kMoreColorsCell},
        {kNoCell, Qt::Key_Left, kMoreColorsCell},
        {kNoCell, Qt::Key_Right, kMoreColorsCell},
        {7, Qt::Key_A, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(CellAfterArrowKey(c.hot, c.key), c.next) << c.hot << " key " << c.key;
    // The arguments are row and column. Row 10 and column 14 lie just past the grid, and More
    // Colors passed as the row answers itself whatever the column.
    EXPECT_EQ(CellAt(9, 13), kSeaShell);
    EXPECT_EQ(CellAt(10, 0), kNoCell);
    EXPECT_EQ(CellAt(0, 14), kNoCell);
    EXPECT_EQ(CellAt(kMoreColorsCell, 3), kMoreColorsCell);
}

TEST(ColorPopupGrid, ScalesCellsAndMarginForTheScreen) {
    struct Case {
        int dpi;
        int cell;
        int margin;
    };
    // Small departures from 96 dpi are ignored: at 105 the cell stays 18, although 18 * 105 / 96
    // is about 19.7. At 120 the values 22.5 and 2.5 round up to 23 and 3.
    for (const Case& c : {Case{96, 18, 2}, Case{100, 18, 2}, Case{105, 18, 2}, Case{120, 23, 3}, Case{144, 27, 3}}) {
        PopupMetrics metrics = PopupMetricsFor(c.dpi, 2);
        EXPECT_EQ(metrics.cellSize, c.cell) << c.dpi;
        EXPECT_EQ(metrics.margin, c.margin) << c.dpi;
    }
    EXPECT_EQ(ScaleForDpi(7, 96), 7);
    EXPECT_EQ(ScaleForDpi(7, 100), 7);
    EXPECT_EQ(ScaleForDpi(2, 120), 3) << "half up";
    // The second argument counts on both sides of the swatch: 5 + 2 + 2 * 6 = 19 exceeds the usual
    // 18 and wins. With 2 the sum is only 11, so 18 stands.
    EXPECT_EQ(PopupMetricsFor(96, 6).cellSize, 5 + 2 + 12) << "room for a swatch of 5";
}

TEST(ColorPopupGrid, HoverCountsMarginsAsTheFirstCellsAndGapsAsNothing) {
    const PopupMetrics m{96, 18, 2};
    // Large enough that the layout is not moved to fit.
    const QRect screen(0, 0, 4000, 4000);
    const PopupLayout layout = LayOutPopup({0, 0}, {60, 13}, m, screen, 20);
    const int gridBottom = 10 * 18 + 2 * 2;
    // QRect built from two points includes both, hence the - 1 terms. The row for More Colors is
    // 14 * 18 = 252 wide and 2 + 13 + 8 + 2 = 25 high, and starts at y 184.
    EXPECT_EQ(layout.more, QRect(QPoint(2, gridBottom), QPoint(14 * 18 + 4 - 2 - 1, gridBottom + 2 + 13 + 8 + 2 - 1)));
    struct Case {
        QPoint at;
        int hot;
        int cell;
    };
    // Each case gives the point, the cell hot before and the cell expected after. The margin of 2
    // comes off the point before dividing by 18: (61, 25) gives column 59 / 18 = 3 and row 23 / 18
    // = 1, so cell 17. At x 255 the column is 253 / 18 = 14, past the grid. The row for More
    // Colors starts at 184, yet y 184 is still gap, as it becomes 182, while 190 becomes 188 and
    // is inside.
    const Case cases[] = {
        {{0, 0}, kNoCell, 0},               // top-left margin
        {{1, 100}, kNoCell, 5 * 14},        // left margin
        {{100, 1}, kNoCell, 100 / 18 - 0},  // top margin: the shift makes -1, which truncates to row 0
        {{2 + 18 * 3 + 5, 2 + 18 + 5}, 4, 17},
        {{14 * 18 + 3, 50}, 4, 4},  // right margin: unchanged
        {{50, gridBottom}, 4, 4},   // the gap above More Colors: unchanged
        {{50, gridBottom + 2 + 4}, 4, kMoreColorsCell},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoverCell(c.at, m, layout.more, c.hot), c.cell) << c.at.x() << "," << c.at.y();
}

TEST(ColorPopupGrid, StaysOnTheScreen) {
    const PopupMetrics m{96, 18, 2};
    const QRect screen(0, 0, 800, 600);
    const int width = 14 * 18 + 4;
    const int height = 10 * 18 + 4 + 2 * 2 + (2 + 13 + 8 + 2);
    PopupLayout plain = LayOutPopup({100, 100}, {60, 13}, m, screen, 20);
    EXPECT_EQ(plain.window, QRect(100, 100, width, height));
    // The window is 256 wide and 213 high. From x 700 it would end at 956, so it moves left to
    // 544.
    EXPECT_EQ(LayOutPopup({700, 100}, {60, 13}, m, screen, 20).window, QRect(800 - width, 100, width, height));
    EXPECT_EQ(LayOutPopup({-30, 100}, {60, 13}, m, screen, 20).window.left(), 0);
    // From y 500 it would end at 713, below the screen's 600. It flips above the button instead,
    // with its top at 500 - 20 - 213 = 267.
    EXPECT_EQ(LayOutPopup({100, 500}, {60, 13}, m, screen, 20).window, QRect(100, 500 - 20 - height, width, height))
        << "directly above a button of height 20 whose bottom is at 500";
    // The text's 400 and a margin of 2 on each side exceed the grid's 256.
    EXPECT_EQ(LayOutPopup({100, 100}, {400, 13}, m, screen, 20).window.width(), 404) << "widened for the text";
}

class ColorPopup : public testing::PickerFixture {};

TEST_F(ColorPopup, OpensUnderThePickerWithItsColourMarked) {
    CColorPopup* popup = Open(RGB(0, 0, 128));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(m_picker->IsDropped());
    // The point (0, height) is the first pixel row below the picker, so the two touch without
    // overlapping.
    EXPECT_EQ(popup->WindowRect().topLeft(), m_picker->mapToGlobal(QPoint(0, m_picker->height())));
    EXPECT_EQ(popup->InitialCell(), Cell(u"Navy"));
    EXPECT_EQ(popup->Metrics().cellSize, ScaleForDpi(18, ScreenDpi()));
    EXPECT_EQ(m_notes, (std::vector<Notification>{{UM_PICKER_DROPDOWN, RGB(0, 0, 128), kId}}));
    const QImage picture = popup->grab().toImage();
    EXPECT_TRUE(picture.save(testing::ScreenshotPath("color_popup.png")));
    const QRect navy = popup->CellRect(Cell(u"Navy"));
    // A marked cell is painted in layers: a frame one pixel wide, the highlight inside it, and the
    // swatch in the middle. Cell 0 is not marked and shows the plain background at the same
    // offset.
    EXPECT_EQ(picture.pixelColor(navy.topLeft()), QColor(242, 149, 54)) << "framed";
    EXPECT_EQ(picture.pixelColor(navy.topLeft() + QPoint(1, 1)), QColor(252, 241, 194)) << "highlighted";
    EXPECT_EQ(picture.pixelColor(navy.center()), QColor(0, 0, 128));
    EXPECT_EQ(picture.pixel(popup->CellRect(0).topLeft() + QPoint(1, 1)), popup->palette().color(QPalette::Base).rgb());
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(ColorPopup, MarksMagentaNotFuchsiaAndMoreColorsForOtherColours) {
    CColorPopup* popup = Open(RGB(255, 0, 255));
    EXPECT_EQ(popup->InitialCell(), Cell(u"Magenta"));
    QTest::keyClick(popup, Qt::Key_Escape);
    Settle();
    popup = Open(RGB(1, 2, 3));
    EXPECT_EQ(popup->InitialCell(), kMoreColorsCell);
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(ColorPopup, ArrowKeysMoveTheHotCellAndEnterPicksIt) {
    CColorPopup* popup = Open(RGB(1, 2, 3));
    // The hot cell goes to More Colors, 139, 125 and 124. Each step sends one change note, with
    // More Colors reporting the initial colour.
    QTest::keyClick(popup, Qt::Key_Left);
    EXPECT_EQ(popup->HotCell(), kMoreColorsCell) << "the first arrow goes to More Colors";
    QTest::keyClick(popup, Qt::Key_Left);
    EXPECT_EQ(popup->HotCell(), kSeaShell);
    QTest::keyClick(popup, Qt::Key_Up);
    QTest::keyClick(popup, Qt::Key_Left);
    EXPECT_EQ(popup->HotCell(), kSeaShell - 15);
    QTest::keyClick(popup, Qt::Key_Return);
    Settle();
    const COLORREF picked = NamedColors()[kSeaShell - 15].color;
    EXPECT_EQ(m_notes, (std::vector<Notification>{{UM_PICKER_DROPDOWN, RGB(1, 2, 3), kId},
                                                  {UM_PICKER_CHANGE, RGB(1, 2, 3), kId},
                                                  {UM_PICKER_CHANGE, NamedColors()[kSeaShell].color, kId},
                                                  {UM_PICKER_CHANGE, NamedColors()[kSeaShell - 14].color, kId},
                                                  {UM_PICKER_CHANGE, picked, kId},
                                                  {UM_PICKER_CLOSEUP, picked, kId},
                                                  {UM_PICKER_OK, picked, kId}}));
    EXPECT_EQ(m_picker->GetColor(), picked);
    EXPECT_FALSE(m_picker->IsDropped());
    EXPECT_EQ(Popup(), nullptr) << "the pop-up deletes itself";
}

TEST_F(ColorPopup, EscapeOrAClickOutsideAfterHoveringCancels) {
    for (bool escape : {true, false}) {
        m_notes.clear();
        CColorPopup* popup = Open(RGB(0, 0, 128));
        Hover(popup, 3);
        Hover(popup, 60);
        EXPECT_EQ(popup->HotCell(), 60);
        if (escape) {
            QTest::keyClick(popup, Qt::Key_Escape);
        } else {
            // The window rectangle is in screen coordinates, while QTest takes positions relative
            // to the widget. Adding 30 clears the corner in both directions.
            const QPoint outside = popup->mapFromGlobal(popup->WindowRect().bottomRight() + QPoint(30, 30));
            QTest::mousePress(popup, Qt::LeftButton, {}, outside);
            EXPECT_TRUE(popup->isVisible()) << "the press alone does not decide";
            QTest::mouseRelease(popup, Qt::LeftButton, {}, outside);
        }
        Settle();
        // Drop-down, two changes from hovering, close-up and cancel. No change note leads back to
        // the old colour: the last two carry it themselves.
        ASSERT_EQ(m_notes.size(), 5u);
        EXPECT_EQ(m_notes[3], (Notification{UM_PICKER_CLOSEUP, RGB(0, 0, 128), kId}));
        EXPECT_EQ(m_notes[4], (Notification{UM_PICKER_CANCEL, RGB(0, 0, 128), kId}));
        EXPECT_EQ(m_picker->GetColor(), RGB(0, 0, 128));
        EXPECT_EQ(Popup(), nullptr);
    }
}

TEST_F(ColorPopup, AClickInsideButOnNoCellPicksTheLastHoveredColour) {
    CColorPopup* popup = Open(RGB(0, 0, 128));
    // The last pixel column is inside the window but past the 14th column of cells, so hovering
    // there leaves the hot cell as it was.
    const QPoint rightMargin(popup->width() - 1, popup->CellRect(0).center().y());
    QTest::mouseClick(popup, Qt::LeftButton, {}, rightMargin);
    Settle();
    EXPECT_EQ(m_notes.back(), (Notification{UM_PICKER_OK, RGB(0, 0, 128), kId}))
        << "nothing hovered: the initial colour";

    popup = Open(RGB(0, 0, 128));
    Hover(popup, 3);
    QTest::mouseMove(popup, rightMargin);
    EXPECT_EQ(popup->HotCell(), 3);
    QTest::mouseClick(popup, Qt::LeftButton, {}, rightMargin);
    Settle();
    EXPECT_EQ(m_notes.back(), (Notification{UM_PICKER_OK, NamedColors()[3].color, kId}));
}

TEST_F(ColorPopup, MoreColorsRunsTheColourDialog) {
    struct Case {
        bool accept;
        Notification last;
    };
    for (const Case& c :
         {Case{true, {UM_PICKER_OK, RGB(10, 20, 30), kId}}, Case{false, {UM_PICKER_CANCEL, RGB(0, 0, 128), kId}}}) {
        CColorPopup* popup = Open(RGB(0, 0, 128));
        // Makes Black the hot colour first, which shows that the dialog starts from the colour the
        // pop-up was opened with and not from the one hovered last.
        Hover(popup, 0);
        // The margin is added because hit testing takes it off the point again.
        QTest::mouseMove(popup, popup->MoreRect().center() + QPoint(popup->Metrics().margin, popup->Metrics().margin));
        ASSERT_EQ(popup->HotCell(), kMoreColorsCell);
        // Set up before the key is pressed, because that key starts the modal dialog which this
        // function then has to end.
        WhenModal<QColorDialog>([&](QColorDialog* dialog) {
            EXPECT_EQ(dialog->currentColor(), QColor(0, 0, 128)) << "it starts at the initial colour";
            dialog->setCurrentColor(QColor(10, 20, 30));
            c.accept ? dialog->accept() : dialog->reject();
        });
        QTest::keyClick(popup, Qt::Key_Space);
        Settle();
        EXPECT_EQ(m_notes.back(), c.last);
        EXPECT_EQ(m_picker->GetColor(), c.last.color);
        EXPECT_EQ(Popup(), nullptr);
    }
}

TEST_F(ColorPopup, LeavingTheApplicationDuringTheColourDialogKeepsThePopupUntilTheDialogEnds) {
    CColorPopup* popup = Open(RGB(0, 0, 128));
    // Opening marks Navy but makes no cell hot, so a single arrow key reaches More Colors.
    QTest::keyClick(popup, Qt::Key_Up);
    ASSERT_EQ(popup->HotCell(), kMoreColorsCell);
    // Drops the drop-down and change notes, so that the counts below begin with the dialog.
    m_notes.clear();
    WhenModal<QColorDialog>([&](QColorDialog* dialog) {
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        // The close-up and cancel notes go out at once, while the dialog is still running. The
        // pop-up itself has to stay until the dialog returns to it.
        EXPECT_EQ(m_notes, (std::vector<Notification>{{UM_PICKER_CLOSEUP, RGB(0, 0, 128), kId},
                                                      {UM_PICKER_CANCEL, RGB(0, 0, 128), kId}}));
        EXPECT_NE(Popup(), nullptr);
        EXPECT_TRUE(popup->IsDialogOpen());
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    QTest::keyClick(popup, Qt::Key_Return);
    Settle();
    ASSERT_EQ(m_notes.size(), 4u);
    // Accepting the dialog still sends an OK after the earlier cancel, so a receiver must let the
    // later note win.
    EXPECT_EQ(m_notes[3], (Notification{UM_PICKER_OK, RGB(10, 20, 30), kId}));
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ColorPopup, LeavingTheApplicationCancels) {
    Open(RGB(0, 0, 128));
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    Settle();
    EXPECT_EQ(m_notes.back(), (Notification{UM_PICKER_CANCEL, RGB(0, 0, 128), kId}));
    EXPECT_EQ(Popup(), nullptr);
    // Tells listeners in this process that the application is active again, so the simulated
    // switch does not linger into later tests.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(ColorPopup, EveryCellTellsItsName) {
    CColorPopup* popup = Open(RGB(0, 0, 128));
    const QPoint at = popup->CellRect(Cell(u"Medium Violet Red")).center();
    // Sending the event directly gives the tooltip at once, without resting the mouse over the
    // cell. The tooltip is shared by the whole application, hence hideText below.
    QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
    QCoreApplication::sendEvent(popup, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Medium Violet Red"));
    QToolTip::hideText();
    QTest::keyClick(popup, Qt::Key_Escape);
}

}  // namespace
}  // namespace tunedock::ui
