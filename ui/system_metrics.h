// The few system metrics the property editor's layout rules combine.
#pragma once

class QStyle;

namespace tunedock::ui {

struct SystemMetrics {
    int borderWidth = 1;  // a thin border
    int edgeWidth = 2;    // a three-dimensional edge
    int edgeHeight = 2;
    int hThumbWidth = 16;   // the thumb of a horizontal scroll bar
    int vThumbHeight = 16;  // the thumb of a vertical scroll bar
};

// Borders and edges as a standard desktop draws them; the scroll-bar thumbs
// from the style, so pickers match the style's scroll bars.
SystemMetrics PlatformMetrics(const QStyle* style);

}  // namespace tunedock::ui
