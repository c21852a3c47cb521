// A push button that shows a colour as a swatch with a drop-down arrow and,
// when clicked, opens the colour pop-up under itself. It tells its parent
// what happens through Notify, synchronously, with its control id.
#pragma once

#include <QPushButton>

#include <tunedock/extension.h>

#include "ui/data_exchange.h"
#include "ui/visual_theme.h"

namespace tunedock::ui {

// The notifications, numbered as the window messages they stand for.
enum PickerMessage {
    UM_PICKER_CHANGE = 1024 + 1001,
    UM_PICKER_DROPDOWN = 1024 + 1002,
    UM_PICKER_CLOSEUP = 1024 + 1003,
    UM_PICKER_OK = 1024 + 1004,
    UM_PICKER_CANCEL = 1024 + 1005,
};

// The swatch shows the button face for this value.
constexpr COLORREF kNoColor = 0xFF000000;

class CColorPicker : public QPushButton {
    Q_OBJECT
public:
    explicit CColorPicker(QWidget* parent = nullptr, ThemeLoader& themes = CurrentThemeLoader());

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color);
    // The id of the dialog control it stands for.
    int ControlId() const;

    // Height for the arrow and the edges, width at least twice the arrow;
    // runs when the picker takes its dialog control's place.
    void AdjustSize();
    QRect ArrowRect() const { return m_rcArrow; }
    bool IsDropped() const { return m_bDropped; }

    // From the pop-up.
    void OnPickOk(COLORREF color);
    void OnPickCancel(COLORREF color);
    void OnPickChange(COLORREF color);

signals:
    void Notify(int message, COLORREF color, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnClicked();
    void DrawArrow(QPainter& painter, bool selected, bool disabled);

    CVisualTheme m_theme;
    bool m_bDropped = false;
    COLORREF m_crColor;
    QRect m_rcArrow;
    QString m_strMore = QStringLiteral("More Colors...");
};

// The colour of the picker with that id: into it when loading, out of it
// when saving.
void DDX_PickerColor(CDataExchange& exchange, int controlId, COLORREF& color);

}  // namespace tunedock::ui
