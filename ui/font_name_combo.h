// The drop-down list of text fonts: every scalable family that is not a
// symbol font, sorted, filled when the list takes its dialog control's place.
#pragma once

#include <QComboBox>

namespace tunedock::ui {

class CFontNameCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CFontNameCombo(QWidget* parent = nullptr);

    // The installed text fonts in the list's order.
    static QStringList InstalledTextFonts();
};

}  // namespace tunedock::ui
