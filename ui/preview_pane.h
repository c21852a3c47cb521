// The player bar as the design surface shows it, drawn by the player's own
// Draw on a scratch copy of its settings, so the sheet shows each change as
// it is made without touching the player itself.
#pragma once

#include <QWidget>

#include <tunedock/extension.h>

namespace tunedock::ui {

class CPreviewPane : public QWidget {
    Q_OBJECT
public:
    // player must outlive the pane; the pane only draws it.
    explicit CPreviewPane(const CArdvaneExtension& player, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const CArdvaneExtension& m_player;
};

}  // namespace tunedock::ui
