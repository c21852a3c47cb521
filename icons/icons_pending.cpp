// Placeholders until the icon fonts are built.
#include <tunedock/extension.h>

void CArdvaneExtension::GetIconFontMap(const char16_t*, StringArray&) {}
std::u16string CArdvaneExtension::GetIconFontFileName(const char16_t*) { return {}; }
std::u16string CArdvaneExtension::GetFamilyName(const char16_t* fontName) { return fontName ? fontName : u""; }
std::u16string CArdvaneExtension::GetFontAwesomeFileName() { return m_strFontAwesomeFolder + u"fontawesome-webfont.ttf"; }
std::u16string CArdvaneExtension::GetIconFontGlyph(const char16_t*, const char16_t*) { return {}; }
std::u16string CArdvaneExtension::GetIconSVG(const char16_t*) { return {}; }
