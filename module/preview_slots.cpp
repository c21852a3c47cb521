// The design-time picture of the player, drawn by the preview subsystem.
#include <tunedock/extension.h>

#include "preview/preview_draw.h"

void CArdvaneExtension::Draw(HDC dc, const RECT* rect) { tunedock::preview::DrawPlayer(*this, dc, rect); }
