// Drawing the preview's layout into a device context.
#pragma once

#include <tunedock/extension.h>

#include "preview/preview_layout.h"

namespace tunedock {

// Makes the three fonts, measures the texts in them, lays out the bar in
// rect and draws it; afterwards the context's pen, brush, font, text colour
// and background mode are as they were and every object made is deleted.
// Answers the layout as drawn.
PreviewLayout DrawPreview(CDeviceContext& dc, const CArdvaneExtension& settings, const RECT& rect);

}  // namespace tunedock

namespace tunedock::preview {

// The player's preview in rect; nothing without a context or a rectangle.
void DrawPlayer(const CArdvaneExtension& player, HDC dc, const RECT* rect);

}  // namespace tunedock::preview
