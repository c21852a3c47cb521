// The player's icon operations, answered by the icons subsystem.
#include <tunedock/extension.h>

#include "icons/player_icons.h"

// Answers icon and font queries by forwarding them to the icons subsystem. The font map, font file
// name and family name lookups receive only m_strFontLibraryFolder, so they work from whatever
// SetFontLibraryFolder stored last. The others receive the whole object.
void CArdvaneExtension::GetIconFontMap(const char16_t* fontName, StringArray& entries) {
    tunedock::icons::IconFontMap(m_strFontLibraryFolder, fontName, entries);
}

std::u16string CArdvaneExtension::GetIconFontFileName(const char16_t* fontName) {
    return tunedock::icons::IconFontFileName(m_strFontLibraryFolder, fontName);
}

std::u16string CArdvaneExtension::GetFamilyName(const char16_t* fontName) {
    return tunedock::icons::FamilyName(m_strFontLibraryFolder, fontName);
}

std::u16string CArdvaneExtension::GetFontAwesomeFileName() { return tunedock::icons::FontAwesomeFileName(*this); }

// Passes the object rather than the library folder, so the lookup can read other player state too.
std::u16string CArdvaneExtension::GetIconFontGlyph(const char16_t* fontName, const char16_t* iconName) {
    return tunedock::icons::IconFontGlyph(*this, fontName, iconName);
}

std::u16string CArdvaneExtension::GetIconSVG(const char16_t* iconName) {
    return tunedock::icons::IconSvg(*this, iconName);
}
