/*
 * Runs the picker button from click to result. A click opens a CColorPopup, which calls back into
 * OnPickChange while the user browses and into OnPickOk or OnPickCancel at the end; these pass the
 * news on through Notify. Browsing leaves the stored colour alone, and only the two closing calls
 * set it. AdjustSize computes m_rcArrow, which both the arrow and the swatch are drawn from, so it
 * has to run before the first useful paint.
 */
#include "ui/color_picker.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

#include "ui/color_popup.h"
#include "ui/qt_color.h"
#include "ui/system_metrics.h"

namespace tunedock::ui {
namespace {

constexpr int kComboDropDownPart = 1;
constexpr int kStateNormal = 1;
constexpr int kStatePressed = 3;

// The window themes are opened for: the outermost one, as an application's
// main window.
QWidget* MainWindow(QWidget* widget) {
    // window() stops at the nearest window, which may be a dialog with a parent of its own, so the
    // loop climbs on until a window has no parent.
    QWidget* top = widget->window();
    while (top->parentWidget()) top = top->parentWidget()->window();
    return top;
}

}  // namespace

CColorPicker::CColorPicker(QWidget* parent, ThemeLoader& themes)
    : QPushButton(parent), m_theme(themes), m_crColor(FromQColor(palette().color(QPalette::Button))) {
    connect(this, &QPushButton::clicked, this, &CColorPicker::OnClicked);
}

int CColorPicker::ControlId() const { return property("controlId").toInt(); }

void CColorPicker::SetColor(COLORREF color) {
    m_crColor = color;
    // Repaints at once instead of queueing, so the new colour is on screen before the
    // notifications that OnPickOk and OnPickCancel send next.
    if (isVisible()) repaint();
}

void CColorPicker::AdjustSize() {
    SystemMetrics metrics = PlatformMetrics(style());
    const int ex = metrics.edgeWidth;
    const int ey = metrics.edgeHeight;
    // With edges of 2 and scroll-bar thumbs of 17 the arrow is max(17, 10) = 17, so the button
    // becomes 17 + 4 = 21 high and at least 2 * (17 + 2) = 38 wide.
    const int arrow = std::max(std::max(metrics.hThumbWidth, 5 * ex), std::max(metrics.vThumbHeight, 5 * ey));
    QRect area = geometry();
    setGeometry(area.x(), area.y(), std::max(area.width(), 2 * (arrow + ex)), arrow + 2 * ey);
    // The size is read back because the widget's size limits can alter what setGeometry was given.
    const int right = width();
    const int bottom = height();
    m_rcArrow = QRect(right - arrow - ex, ey, arrow, bottom - 2 * ey);
    update();
}

void CColorPicker::OnClicked() {
    m_bDropped = true;
    update();
    // No pointer is kept: the pop-up shows itself, reports to this picker and is deleted when it
    // closes.
    new CColorPopup(mapToGlobal(QPoint(0, height())), GetColor(), this, m_strMore);
    emit Notify(UM_PICKER_DROPDOWN, GetColor(), ControlId());
}

void CColorPicker::OnPickOk(COLORREF color) {
    // Cleared before SetColor, whose immediate repaint would otherwise still draw the arrow
    // pressed. Listeners hear of the close-up first and the result second.
    m_bDropped = false;
    SetColor(color);
    emit Notify(UM_PICKER_CLOSEUP, color, ControlId());
    emit Notify(UM_PICKER_OK, color, ControlId());
}

void CColorPicker::OnPickCancel(COLORREF color) {
    m_bDropped = false;
    SetColor(color);
    emit Notify(UM_PICKER_CLOSEUP, color, ControlId());
    emit Notify(UM_PICKER_CANCEL, color, ControlId());
}

void CColorPicker::OnPickChange(COLORREF color) { emit Notify(UM_PICKER_CHANGE, color, ControlId()); }

void CColorPicker::DrawArrow(QPainter& painter, bool selected, bool disabled) {
    if (m_theme.IsAppThemed()) {
        if (m_theme.OpenTheme(MainWindow(this), u"COMBOBOX"))
            m_theme.DrawBackground(painter, kComboDropDownPart, selected ? kStatePressed : kStateNormal, m_rcArrow,
                                   &m_rcArrow);
        return;
    }
    // The classic scroll-bar down arrow, in the style's own drawing.
    QStyleOption option;
    option.initFrom(this);
    option.rect = m_rcArrow;
    // initFrom copies the state of the whole button; focus and hover are removed so that they
    // don't affect the look of the arrow part.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= selected ? QStyle::State_Sunken : QStyle::State_Raised;
    if (disabled) option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    // A 17-pixel arrow box gets an inset of 4, which leaves 9 pixels for the arrow itself.
    int inset = std::max(2, m_rcArrow.width() / 4);
    option.rect = m_rcArrow.adjusted(inset, inset, -inset, -inset);
    if (selected) option.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void CColorPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool selected = m_bDropped || isDown();
    const bool disabled = !isEnabled();
    const QColor shadow = palette().color(QPalette::Dark);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    DrawArrow(painter, selected, disabled);

    painter.setPen(shadow);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's size, so it is shrunk to keep the
    // right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The swatch: inset by 3, left of the arrow; filled as a rectangle drawn
    // without outline, which leaves out its right column.
    int left = 3, top = 3, right = width() - 3 - m_rcArrow.width(), bottom = height() - 3 + 1;
    const QColor face = palette().color(QPalette::Button);
    const QColor swatch = disabled || m_crColor == kNoColor ? face : ToQColor(m_crColor);
    // For a 100 by 21 button with a 17-pixel arrow, right is 80 and bottom 19, so the fill starts
    // at 3, 3 and measures 76 by 15.
    painter.fillRect(QRect(left, top, right - left - 1, bottom - top - 1), swatch);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(left + 1, top + 1, right - left - 2, bottom - top - 2);
        focus.backgroundColor = swatch;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void DDX_PickerColor(CDataExchange& exchange, int controlId, COLORREF& color) {
    auto* picker = exchange.Controls().Get<CColorPicker>(controlId);
    // After an earlier failure, or without such a picker, neither side is changed.
    if (exchange.Failed() || !picker) return;
    if (exchange.m_bSaveAndValidate)
        color = picker->GetColor();
    else
        picker->SetColor(color);
}

}  // namespace tunedock::ui
