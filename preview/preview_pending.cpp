// Placeholder until the design-time preview is built.
#include <tunedock/extension.h>

void CArdvaneExtension::Draw(HDC, const RECT*) {}
