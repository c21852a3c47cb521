// The drop-down of a colour picker: 140 named colours in a 14-column grid
// and a "More Colors..." cell under it that opens the system colour dialog.
// Mouse and arrow keys move the hot cell; a click or Enter picks, Escape, a
// click outside or leaving the application cancels. It deletes itself.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

#include <tunedock/extension.h>

namespace tunedock::ui {

class CColorPicker;

constexpr int kColorCells = 140;
constexpr int kColorColumns = 14;
constexpr int kColorRows = (kColorCells + kColorColumns - 1) / kColorColumns;
constexpr int kMoreColorsCell = -2;
constexpr int kNoCell = -1;

// The cell at a row and column: -2 if either is -2, -1 outside the grid.
int CellAt(int row, int column);
// Row and column of a hot value; -2 and -1 give themselves twice.
QPoint RowAndColumn(int cell);  // x = column, y = row
// The hot cell after an arrow key (Qt::Key_Up and so on) from hot.
int CellAfterArrowKey(int hot, int key);

struct PopupMetrics {
    int dpi = 96;
    int cellSize = 0;
    int margin = 0;
};
// Cells of 18 pixels and a margin of the edge width, both scaled; a cell
// keeps room for a swatch of at least 5 pixels.
PopupMetrics PopupMetricsFor(int dpi, int edgeWidth);

struct PopupLayout {
    QRect window;  // screen coordinates
    QRect more;    // client coordinates
};
// The grid and the More Colors cell under it for the text's size, kept on
// the screen: shifted left off the right edge, and above the button (whose
// height is pickerHeight) when it would leave the bottom.
PopupLayout LayOutPopup(QPoint topLeft, QSize textSize, const PopupMetrics& metrics, const QRect& screen,
                        int pickerHeight);

// The cell under a client point as hovering counts it: the point shifted by
// the margin, then divided by the cell size (truncating toward zero); -2 in
// the More Colors cell; unchanged where that finds no colour cell.
int HoverCell(QPoint client, const PopupMetrics& metrics, const QRect& more, int hot);

class CColorPopup : public QWidget {
    Q_OBJECT
public:
    // Shows itself at once, at screenPoint, for picker.
    CColorPopup(QPoint screenPoint, COLORREF initial, CColorPicker* picker, const QString& moreText);

    int HotCell() const { return m_nHot; }
    int InitialCell() const { return m_nInitialCell; }
    const PopupMetrics& Metrics() const { return m_metrics; }
    QRect CellRect(int cell) const;
    QRect MoreRect() const { return m_rcMore; }
    QRect WindowRect() const { return m_rcWindow; }
    bool IsDialogOpen() const { return m_bDialogOpen; }

    enum Result { kOk, kCancel };
    void FinishPick(Result result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SetHotCell(int cell);
    void PaintCell(QPainter& painter, int cell);
    void PaintMoreCell(QPainter& painter);
    bool IsMarked(int cell) const { return cell == m_nHot || cell == m_nInitialCell; }

    PopupMetrics m_metrics;
    int m_nHot = kNoCell;
    int m_nInitialCell = kNoCell;
    COLORREF m_crInitial;
    COLORREF m_crPicked;
    QString m_strMore;
    QRect m_rcMore;
    QRect m_rcWindow;
    QFont m_font;
    CColorPicker* m_pPicker;
    bool m_bDialogOpen = false;
    bool m_bClosing = false;
};

}  // namespace tunedock::ui
