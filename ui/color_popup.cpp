/*
 * Shows the colour grid with the text cell beneath it, follows the hot cell and reports the
 * outcome to the picker. The free functions do the cell arithmetic and the layout on plain values,
 * and the widget feeds them with events, font and screen sizes. Mouse moves and arrow keys meet in
 * SetHotCell, which previews a colour; clicks, keys, deactivation and foreign closes meet in
 * FinishPick, which reports first and closes afterwards. m_bClosing keeps the close event that
 * FinishPick causes from reporting a second result.
 */
#include "ui/color_popup.h"

#include <QApplication>
#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "platform/round_half_up.h"
#include "ui/color_picker.h"
#include "ui/color_table.h"
#include "ui/dpi_scale.h"
#include "ui/qt_color.h"
#include "ui/system_metrics.h"

namespace tunedock::ui {
namespace {

const QColor kHighlight(252, 241, 194);
const QColor kHighlightFrame(242, 149, 54);

// A rectangle from its four edges, right and bottom exclusive.
QRect FromEdges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// A one-pixel outline just inside the rectangle, and its inside filled, as
// GDI draws rectangles.
void DrawRectangle(QPainter& painter, const QRect& rect, const QColor& pen, const QBrush& fill) {
    // Anything thinner than one pixel is skipped, since shrinking it for the pen below would give
    // a negative size.
    if (rect.width() < 1 || rect.height() < 1) return;
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void FrameRectangle(QPainter& painter, const QRect& rect, const QColor& color) {
    DrawRectangle(painter, rect, color, Qt::NoBrush);
}

}  // namespace

int CellAt(int row, int column) {
    // Tested before the range check, which would turn -2 into kNoCell.
    if (row == kMoreColorsCell || column == kMoreColorsCell) return kMoreColorsCell;
    if (row < 0 || row >= kColorRows || column < 0 || column >= kColorColumns) return kNoCell;
    // Row 1, column 6 gives 6 + 14 = 20. The check that follows matters only for a last row that
    // isn't full; 140 cells fill 10 rows exactly.
    int cell = column + row * kColorColumns;
    return cell < kColorCells ? cell : kNoCell;
}

QPoint RowAndColumn(int cell) {
    // Negative values are returned as both coordinates, because dividing them would lose their
    // meaning; CellAt(-2, -2) then yields -2 again.
    if (cell < 0) return QPoint(cell, cell);
    return QPoint(cell % kColorColumns, cell / kColorColumns);
}

// Left and Right run through the grid in reading order and Up and Down within a column, with the
// More Colors cell joining both ends. Right from 13 gives 14, Right from 139 gives the More Colors
// cell, and Right from there gives 0. With no hot cell yet, row and column are both -1, so each of
// the four arrow keys leads to the More Colors cell.
int CellAfterArrowKey(int hot, int key) {
    const bool fromMore = hot == kMoreColorsCell;
    const QPoint at = RowAndColumn(hot);
    const int row = at.y();
    const int column = at.x();
    int next = kNoCell;
    switch (key) {
        case Qt::Key_Down:
            next = fromMore ? 0 : CellAt(row + 1, column);
            break;
        case Qt::Key_Up:
            // The More Colors cell has no column to return to, so Up from it lands on the last
            // cell, 139.
            next = fromMore ? kColorCells - 1 : (row > 0 ? CellAt(row - 1, column) : kNoCell);
            break;
        case Qt::Key_Right:
            next = fromMore ? 0 : (column + 1 < kColorColumns ? CellAt(row, column + 1) : CellAt(row + 1, 0));
            break;
        case Qt::Key_Left:
            if (fromMore)
                next = kColorCells - 1;
            else if (column > 0)
                next = CellAt(row, column - 1);
            else if (row > 0)
                next = CellAt(row - 1, kColorColumns - 1);
            break;
        default:
            return hot;
    }
    // Stepping off the grid ends here, so an arrow key never leaves the pop-up without a hot cell.
    return next == kNoCell ? kMoreColorsCell : next;
}

PopupMetrics PopupMetricsFor(int dpi, int edgeWidth) {
    PopupMetrics metrics{dpi, ScaleForDpi(18, dpi), ScaleForDpi(edgeWidth, dpi)};
    int swatchRoom = ScaleForDpi(5, dpi);
    int frame = ScaleForDpi(2, dpi);
    // A wide margin would squeeze the swatch. With scaled values of 18 for the cell, 6 for the
    // margin and 2 for the frame, only 4 pixels remain where 5 are needed, so the cell grows to 5
    // + 2 + 12 = 19.
    if (metrics.cellSize - 2 * metrics.margin - frame < swatchRoom)
        metrics.cellSize = swatchRoom + frame + 2 * metrics.margin;
    return metrics;
}

PopupLayout LayOutPopup(QPoint topLeft, QSize textSize, const PopupMetrics& metrics, const QRect& screen,
                        int pickerHeight) {
    const int m = metrics.margin;
    const int textBoxHeight = textSize.height() + 4 * m + ScaleForDpi(2, metrics.dpi);
    const int textBoxWidth = textSize.width() + 2 * m;
    int left = topLeft.x();
    int top = topLeft.y();
    int right = left + kColorColumns * metrics.cellSize + 2 * m;
    int bottom = top + kColorRows * metrics.cellSize + 2 * m;
    // Long text widens the window but not the grid, whose cells keep their size and stay at the
    // left.
    if (right - left < textBoxWidth) right = left + textBoxWidth;

    const int gridHeight = bottom - top;
    const int width = right - left;
    PopupLayout layout;
    // Client coordinates, unlike the window's edges. With cells of 18, a margin of 2, a scaled
    // frame of 2 and text 16 high, the grid takes 184 pixels, this cell runs from 184 to 212, and
    // the window ends at 216.
    layout.more = FromEdges(m, gridHeight, width - m, gridHeight + m + textBoxHeight);
    bottom += 2 * m + layout.more.height();

    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (right > screenRight) {
        left -= right - screenRight;
        right = screenRight;
    }
    // Comes after the right-edge shift so that the left edge wins when the window is wider than
    // the screen.
    if (left < screen.x()) {
        right += screen.x() - left;
        left = screen.x();
    }
    if (bottom > screenBottom) {
        // top is the button's lower edge, so lifting by both heights sets the pop-up's bottom on
        // the button's upper edge. A button 21 high ending at 1000 and a pop-up of 216 give a lift
        // of 237, and the pop-up spans 763 to 979.
        int lift = pickerHeight + (bottom - top);
        top -= lift;
        bottom -= lift;
    }
    layout.window = FromEdges(left, top, right, bottom);
    return layout;
}

int HoverCell(QPoint client, const PopupMetrics& metrics, const QRect& more, int hot) {
    QPoint shifted(client.x() - metrics.margin, client.y() - metrics.margin);
    if (more.contains(shifted)) return kMoreColorsCell;
    // Division truncates toward zero, so a point in the left or top margin, such as -2 / 18, still
    // counts as column or row 0.
    int cell = CellAt(shifted.y() / metrics.cellSize, shifted.x() / metrics.cellSize);
    // Keeping the old cell means the highlight doesn't vanish while the pointer crosses an area
    // without cells.
    return cell >= 0 ? cell : hot;
}

CColorPopup::CColorPopup(QPoint screenPoint, COLORREF initial, CColorPicker* picker, const QString& moreText)
    : QWidget(picker, Qt::Popup),
      m_crInitial(initial),
      m_crPicked(initial),
      m_strMore(moreText),
      m_font(QApplication::font("QMessageBox")),
      m_pPicker(picker) {
    // The picker keeps no pointer to the pop-up, so closing it must also free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QScreen* screen = QGuiApplication::screenAt(screenPoint);
    // screenAt finds nothing when the point lies outside the screens, as with a button hanging
    // over an edge.
    if (!screen) screen = picker->screen();
    int dpi = RoundHalfUp(screen->logicalDotsPerInchX());
    m_metrics = PopupMetricsFor(dpi, PlatformMetrics(style()).edgeWidth);

    QFontMetrics text(m_font);
    PopupLayout layout = LayOutPopup(screenPoint, QSize(text.horizontalAdvance(m_strMore), text.height()), m_metrics,
                                     screen->geometry(), picker->height());
    m_rcWindow = layout.window;
    m_rcMore = layout.more;
    setGeometry(m_rcWindow);
    int initialCell = FindNamedColor(initial);
    // A starting colour that isn't in the table marks the More Colors cell instead.
    m_nInitialCell = initialCell >= 0 ? initialCell : kMoreColorsCell;

    // Passing this as context ends the connection with the pop-up's life, so the lambda can't run
    // on a deleted object.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) FinishPick(kCancel);
    });
    show();
    setFocus(Qt::PopupFocusReason);
}

QRect CColorPopup::CellRect(int cell) const {
    if (cell == kMoreColorsCell) return m_rcMore;
    QPoint at = RowAndColumn(cell);
    return QRect(at.x() * m_metrics.cellSize + m_metrics.margin, at.y() * m_metrics.cellSize + m_metrics.margin,
                 m_metrics.cellSize, m_metrics.cellSize);
}

void CColorPopup::SetHotCell(int cell) {
    // The cell being left needs a repaint as well as the new one, or its highlight would remain.
    if (m_nHot >= 0 || m_nHot == kMoreColorsCell) {
        int old = m_nHot;
        m_nHot = kNoCell;
        update(CellRect(old));
    }
    m_nHot = cell;
    update(CellRect(cell));
    if (cell == kMoreColorsCell) {
        // The More Colors cell has no colour of its own, so the preview goes back to the starting
        // colour.
        m_pPicker->OnPickChange(m_crInitial);
    } else if (cell >= 0) {
        m_crPicked = NamedColors()[static_cast<std::size_t>(cell)].color;
        m_pPicker->OnPickChange(m_crPicked);
    }
}

// Reports one result to the picker and then closes. kOk with no hot cell hands back the starting
// colour, since m_crPicked begins as m_crInitial and changes only with a hot colour cell or the
// dialog.
void CColorPopup::FinishPick(Result result) {
    if (m_bClosing) return;
    if (result == kCancel) {
        m_crPicked = m_crInitial;
    } else if (m_nHot == kMoreColorsCell) {
        // A pop-up cannot stay open under a modal dialog, so the grid steps
        // aside while the system colour dialog runs.
        m_bDialogOpen = true;
        hide();
        QColorDialog dialog(ToQColor(m_crInitial), m_pPicker->window());
        if (dialog.exec() == QDialog::Accepted)
            m_crPicked = FromQColor(dialog.selectedColor());
        else
            result = kCancel;
        // Has to be cleared before the test at the end, which closes the pop-up only when no
        // dialog is open.
        m_bDialogOpen = false;
        if (result == kCancel) m_crPicked = m_crInitial;
    }
    if (result == kOk)
        m_pPicker->OnPickOk(m_crPicked);
    else
        m_pPicker->OnPickCancel(m_crPicked);
    if (!m_bDialogOpen) {
        // Set before close(), because closeEvent would otherwise take this for a foreign close and
        // report a cancel on top of the result.
        m_bClosing = true;
        close();
    }
}

void CColorPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int cell = 0; cell < kColorCells; ++cell) PaintCell(painter, cell);
    PaintMoreCell(painter);
    // Drawn last so that the cells' backgrounds can't cover the outline.
    FrameRectangle(painter, rect(), palette().color(QPalette::Dark));
}

void CColorPopup::PaintCell(QPainter& painter, int cell) {
    QRect area = CellRect(cell);
    bool marked = IsMarked(cell);
    painter.fillRect(area, marked ? kHighlight : palette().color(QPalette::Base));
    if (marked) FrameRectangle(painter, area, kHighlightFrame);
    // With a cell of 18 and a margin of 2 the inset is 3, leaving a swatch of 12 by 12 inside the
    // highlight frame.
    int inset = m_metrics.margin + 1;
    DrawRectangle(painter, area.adjusted(inset, inset, -inset, -inset), palette().color(QPalette::Dark),
                  ToQColor(NamedColors()[static_cast<std::size_t>(cell)].color));
}

void CColorPopup::PaintMoreCell(QPainter& painter) {
    const int m = m_metrics.margin;
    // The upper part of the cell, twice the margin high, is kept free for the two-tone separator
    // line, so the highlight starts below it.
    QRect area = m_rcMore.adjusted(0, 2 * m, 0, 0);
    painter.fillRect(area, palette().color(QPalette::Base));
    const int top = m_rcMore.top();
    const int left = m_rcMore.left() + 2 * m;
    // Built from left and width because QRect::right() lies one pixel short of the exclusive edge
    // used here.
    const int right = m_rcMore.left() + m_rcMore.width() - 2 * m;
    painter.fillRect(QRect(left, top, right - left, 1), palette().color(QPalette::Dark));
    painter.fillRect(QRect(left, top + 1, right - left, 1), palette().color(QPalette::Light));

    QRect inner = area.adjusted(1, 1, -1, -1);
    bool marked = IsMarked(kMoreColorsCell);
    painter.fillRect(inner, marked ? kHighlight : palette().color(QPalette::Base));
    if (marked) FrameRectangle(painter, inner, kHighlightFrame);
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, m_strMore);
}

void CColorPopup::mouseMoveEvent(QMouseEvent* event) {
    int cell = HoverCell(event->position().toPoint(), m_metrics, m_rcMore, m_nHot);
    // The picker is notified only when the cell changes, not for each movement inside one.
    if (cell != m_nHot) SetHotCell(cell);
    QWidget::mouseMoveEvent(event);
}

// A press outside would close a Qt pop-up at once; here the release decides.
void CColorPopup::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CColorPopup::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // m_rcWindow is in screen coordinates, hence the global position. A release anywhere inside
    // picks the hot cell, even if the pointer is over a margin.
    FinishPick(m_rcWindow.contains(event->globalPosition().toPoint()) ? kOk : kCancel);
}

void CColorPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            FinishPick(kOk);
            return;
        case Qt::Key_Escape:
            m_crPicked = m_crInitial;
            FinishPick(kCancel);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            SetHotCell(CellAfterArrowKey(m_nHot, event->key()));
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

// Closed by anything else than a pick (the window system, the application
// quitting): a cancel, so the picker hears of it.
void CColorPopup::closeEvent(QCloseEvent* event) {
    // FinishPick is still waiting for the dialog at this point and closes the pop-up itself once
    // the dialog returns.
    if (m_bDialogOpen) {
        event->ignore();
        return;
    }
    if (!m_bClosing) FinishPick(kCancel);
    QWidget::closeEvent(event);
}

bool CColorPopup::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    for (int cell = 0; cell < kColorCells; ++cell) {
        if (CellRect(cell).contains(help->pos())) {
            // The cell's rectangle is passed along so that the tip goes away when the pointer
            // leaves that cell.
            QToolTip::showText(
                help->globalPos(),
                QString::fromStdU16String(std::u16string(NamedColors()[static_cast<std::size_t>(cell)].name)), this,
                CellRect(cell));
            return true;
        }
    }
    QToolTip::hideText();
    // Over the margins and the More Colors cell there is no name to show; the event is ignored but
    // still reported as handled.
    event->ignore();
    return true;
}

}  // namespace tunedock::ui
