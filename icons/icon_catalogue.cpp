/*
 * Resolves icon names to characters by two routes: an exact, case-sensitive search of a built-in
 * table, or splitting a map entry and decoding its code. The two entry functions return views into
 * the entry, so its text must outlive them.
 */
#include "icons/icon_catalogue.h"

#include <algorithm>

#include "core/c_numbers.h"

namespace tunedock {
namespace {

constexpr char16_t kMaterialHome = 0xE88A;

// The result points into the table itself; null means the name is absent.
const IconRow* FindRow(std::span<const IconRow> table, std::u16string_view iconName) {
    auto row = std::find_if(table.begin(), table.end(), [&](const IconRow& r) { return r.name == iconName; });
    return row == table.end() ? nullptr : &*row;
}

}  // namespace

bool IsFontAwesome(std::u16string_view fontName) { return fontName == u"Font Awesome" || fontName == u"FontAwesome"; }

bool IsMaterialIcons(std::u16string_view fontName) { return fontName == u"Material Icons"; }

std::u16string LookupFontAwesomeGlyph(std::u16string_view iconName) {
    const IconRow* row = FindRow(g_FontAwesomeIcons, iconName);
    return row ? std::u16string(1, row->codePoint) : std::u16string();
}

std::u16string LookupMaterialIconGlyph(std::u16string_view iconName) {
    const IconRow* row = FindRow(g_MaterialIcons, iconName);
    return std::u16string(1, row ? row->codePoint : kMaterialHome);
}

// Without a bar, find gives npos and substr keeps the whole entry.
std::u16string_view IconEntryName(std::u16string_view entry) { return entry.substr(0, entry.find(u'|')); }

std::u16string_view IconEntryCode(std::u16string_view entry) {
    std::size_t bar = entry.find(u'|');
    if (bar == std::u16string_view::npos) return {};
    std::u16string_view code = entry.substr(bar + 1);
    return code.substr(0, code.find(u'|'));
}

char16_t GlyphFromIconCode(std::u16string_view code) {
    // This test must come first: the letter map's code "a" means the letter, not U+000A.
    if (code.size() == 1) return code[0];
    return static_cast<char16_t>(static_cast<std::uint32_t>(ParseCHex(code)) & 0xFFFF);
}

}  // namespace tunedock
