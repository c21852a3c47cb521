// IconSvg: an icon name to SVG path data in the 1024 x 1024 icon box, from
// the glyph's outline in the current icon font, else a built-in path.
#include <tunedock/extension.h>

#include "icons/glyph_path.h"
#include "icons/icon_catalogue.h"
#include "icons/player_icons.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// What a library font's icon stands for when its map does not name it.
constexpr char16_t kUnlistedLibraryGlyph = 0xF100;

struct FallbackPath {
    std::u16string_view words[3];  // any of them in the lower-cased icon name
    std::u16string_view path;
};

// Tested in this order.
constexpr FallbackPath kFallbackPaths[] = {
    {{u"play"}, u"M192 128l640 384-640 384V128z"},
    {{u"pause"}, u"M256 192h170.667v640H256V192zm341.333 0H768v640H597.333V192z"},
    {{u"prev", u"backward", u"step-backward"}, u"M128 192h170.667v640H128V192zm213.333 320L896 832V192L341.333 512z"},
    {{u"next", u"forward", u"step-forward"}, u"M128 192v640l554.667-320L128 192zm597.333 0H896v640H725.333V192z"},
};

std::u16string FallbackIconPath(std::u16string_view iconName) {
    std::u16string lower = ToLowerAscii(iconName);
    for (const FallbackPath& fallback : kFallbackPaths)
        for (std::u16string_view word : fallback.words)
            if (!word.empty() && lower.find(word) != std::u16string::npos) return std::u16string(fallback.path);
    return {};
}

char16_t FirstGlyph(const std::u16string& glyph) { return glyph.empty() ? 0 : glyph[0]; }

}  // namespace
}  // namespace tunedock

std::u16string tunedock::icons::IconSvg(const CArdvaneExtension& player, const char16_t* iconName) {
    using namespace tunedock;
    std::u16string_view icon = ArgText(iconName);
    char16_t glyph = kUnlistedLibraryGlyph;
    std::u16string fontFile;
    if (IsFontAwesome(player.m_strIconFont)) {
        glyph = FirstGlyph(LookupFontAwesomeGlyph(icon));
        fontFile = FontAwesomeFileName(player);
    } else {
        if (IsMaterialIcons(player.m_strIconFont)) {
            glyph = FirstGlyph(LookupMaterialIconGlyph(icon));
        } else {
            StringArray entries;
            IconFontMap(player.m_strFontLibraryFolder, player.m_strIconFont.c_str(), entries);
            for (const std::u16string& entry : entries) {
                if (IconEntryName(entry) != icon) continue;
                glyph = GlyphFromIconCode(IconEntryCode(entry));
                break;
            }
        }
        fontFile = IconFontFileName(player.m_strFontLibraryFolder, player.m_strIconFont.c_str());
    }
    std::u16string path;
    if (std::optional<GlyphOutline> outline = CreateGlyphPath(glyph, fontFile)) {
        CentreInIconBox(*outline);
        path = WriteSvgPath(*outline);
    }
    return path.empty() ? FallbackIconPath(icon) : path;
}
