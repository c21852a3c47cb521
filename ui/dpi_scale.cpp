#include "ui/dpi_scale.h"

#include <QGuiApplication>
#include <QScreen>

namespace tunedock::ui {

int ScaleForDpi(int length, int dpi) {
    if (dpi == kStandardDpi) return length;
    double factor = dpi * 0.010416666666666666;
    if (factor < 1.1) factor = 1.0;
    return static_cast<int>(length * factor + 0.5);
}

int ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->logicalDotsPerInchX() + 0.5) : kStandardDpi;
}

}  // namespace tunedock::ui
