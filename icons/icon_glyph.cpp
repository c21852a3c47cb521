// IconFontGlyph: an icon name to its glyph through the font's icon map,
// remembered per object once found.
#include <tunedock/extension.h>

#include "icons/icon_catalogue.h"
#include "icons/player_icons.h"
#include "platform/text.h"

std::u16string tunedock::icons::FindIconGlyph(std::u16string_view library, const char16_t* fontName,
                                              const char16_t* iconName) {
    using namespace tunedock;
    std::u16string_view icon = ArgText(iconName);
    StringArray entries;
    IconFontMap(library, fontName, entries);
    for (const std::u16string& entry : entries) {
        if (!EqualsNoCase(IconEntryName(entry), icon)) continue;
        // U+0000 (an empty code) is no glyph: callers would see an empty text anyway.
        char16_t glyph = GlyphFromIconCode(IconEntryCode(entry));
        return glyph == 0 ? std::u16string() : std::u16string(1, glyph);
    }
    return {};
}

std::u16string tunedock::icons::IconFontGlyph(CArdvaneExtension& player, const char16_t* fontName,
                                              const char16_t* iconName) {
    using namespace tunedock;
    std::u16string key = std::u16string(ArgText(fontName)) + u"|" + std::u16string(ArgText(iconName));
    if (auto cached = player.m_mapGlyphCache.find(key); cached != player.m_mapGlyphCache.end()) return cached->second;
    std::u16string glyph = FindIconGlyph(player.m_strFontLibraryFolder, fontName, iconName);
    if (!glyph.empty()) player.m_mapGlyphCache[key] = glyph;
    return glyph;
}
