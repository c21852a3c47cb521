// IconFontGlyph: an icon name to its glyph through the font's icon map,
// remembered per object once found.
#include <tunedock/extension.h>

#include "icons/icon_catalogue.h"
#include "icons/player_icons.h"
#include "platform/text.h"

std::u16string tunedock::icons::IconFontGlyph(CArdvaneExtension& player, const char16_t* fontName,
                                              const char16_t* iconName) {
    using namespace tunedock;
    std::u16string_view icon = ArgText(iconName);
    std::u16string key = std::u16string(ArgText(fontName)) + u"|" + std::u16string(icon);
    if (auto cached = player.m_mapGlyphCache.find(key); cached != player.m_mapGlyphCache.end()) return cached->second;
    StringArray entries;
    IconFontMap(player, fontName, entries);
    for (const std::u16string& entry : entries) {
        if (!EqualsNoCase(IconEntryName(entry), icon)) continue;
        // U+0000 (an empty code) is no glyph: callers would see an empty text anyway.
        char16_t glyph = GlyphFromIconCode(IconEntryCode(entry));
        if (glyph == 0) return {};
        return player.m_mapGlyphCache[key] = std::u16string(1, glyph);
    }
    return {};
}
