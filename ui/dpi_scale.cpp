/*
 * Scales lengths meant for 96 dots per inch and reads the primary screen's resolution from Qt.
 */
#include "ui/dpi_scale.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/round_half_up.h"

namespace tunedock::ui {

int ScaleForDpi(int length, int dpi) {
    if (dpi == kStandardDpi) return length;
    // The constant is 1 / 96: at 120 the factor is 1.25 and 3 becomes 4, while at 100 the length
    // stays unchanged.
    double factor = dpi * 0.010416666666666666;
    if (factor < 1.1) factor = 1.0;
    return RoundHalfUp(length * factor);
}

int ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? RoundHalfUp(screen->logicalDotsPerInchX()) : kStandardDpi;
}

}  // namespace tunedock::ui
