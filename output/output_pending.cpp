// Placeholders until the page output is built.
#include <tunedock/extension.h>

std::u16string CArdvaneExtension::GetHtml(const char16_t*) { return {}; }
std::u16string CArdvaneExtension::GetCSS() { return {}; }
std::u16string CArdvaneExtension::GetBreakPointCSS(int, int, int, int) { return {}; }
