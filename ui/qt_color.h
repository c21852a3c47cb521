// Colour references (0x00BBGGRR) and Qt colours.
#pragma once

#include <QColor>

#include <tunedock/extension.h>

namespace tunedock::ui {

inline QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
inline COLORREF FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace tunedock::ui
