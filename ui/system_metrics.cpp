/*
 * Takes both thumb sizes from the style's scroll-bar extent; a null style leaves the defaults of
 * 16.
 */
#include "ui/system_metrics.h"

#include <QStyle>

namespace tunedock::ui {

SystemMetrics PlatformMetrics(const QStyle* style) {
    SystemMetrics metrics;
    if (style) {
        int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
        metrics.hThumbWidth = extent;
        metrics.vThumbHeight = extent;
    }
    return metrics;
}

}  // namespace tunedock::ui
