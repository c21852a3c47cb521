#include "ui/preview_pane.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

#include "platform/painter/painter_device_context.h"
#include "preview/preview_draw.h"
#include "ui/dpi_scale.h"

namespace tunedock::ui {
namespace {

// The picture lays its columns out for a bar at least this wide; a narrower
// pane shows it scaled down rather than with its columns run together.
constexpr double kBarWidth = 760.0;
// The bar's height at the default cover size and paddings; a taller bar is
// cut at the top, as on a short object of the design surface.
constexpr double kBarHeight = 110.0;

double ScaleFor(int width) { return std::min(1.0, width / kBarWidth); }

}  // namespace

CPreviewPane::CPreviewPane(const CArdvaneExtension& player, QWidget* parent) : QWidget(parent), m_player(player) {
    setAccessibleName(tr("Preview of the player"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(kBarHeight));
}

// The pages set the sheet's width; the pane takes what it is given.
QSize CPreviewPane::sizeHint() const { return {0, height()}; }

void CPreviewPane::resizeEvent(QResizeEvent*) {
    setFixedHeight(static_cast<int>(std::lround(kBarHeight * ScaleFor(width()))));
}

void CPreviewPane::paintEvent(QPaintEvent*) {
    const double scale = ScaleFor(width());
    // Recorded as vector commands, then replayed scaled, so text and edges
    // stay sharp.
    QPicture picture;
    {
        painter::PainterDeviceContext dc(picture, kStandardDpi);
        RECT area{0, 0, static_cast<std::int32_t>(width() / scale), static_cast<std::int32_t>(height() / scale)};
        preview::DrawPlayer(m_player, &dc, &area);
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
}

}  // namespace tunedock::ui
