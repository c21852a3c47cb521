// A few rows of the icon catalogue so the property editor links and runs
// until the full tables land.
#include "icons/icon_catalogue.h"

#include <cwchar>

namespace tunedock {
namespace {

// These rows and the functions below define the same symbols as icon_catalogue.cpp, so a program
// can link only one of the two files.
const IconRow kFontAwesomeRows[] = {
    {u"backward", 0xF04A}, {u"forward", 0xF04E},       {u"pause", 0xF04C},
    {u"play", 0xF04B},     {u"step-backward", 0xF048}, {u"step-forward", 0xF051},
};
const IconRow kMaterialRows[] = {
    {u"home", 0xE88A}, {u"pause", 0xE034}, {u"play arrow", 0xE037}, {u"skip next", 0xE044}, {u"skip previous", 0xE045},
};
const char16_t kHalflings[] = {0x002A, 0x002B};
const char16_t kLetters[] = {u'a', u'b', u'c'};

// Compares whole names, case included, and answers the empty text for a missing one.
std::u16string Lookup(std::span<const IconRow> rows, std::u16string_view name) {
    for (const IconRow& row : rows)
        if (name == row.name) return std::u16string(1, row.codePoint);
    return {};
}

}  // namespace

// The spans only view the arrays above. Being const, they would be private to this file without
// the extern declarations in the header.
const std::span<const IconRow> g_FontAwesomeIcons(kFontAwesomeRows);
const std::span<const IconRow> g_MaterialIcons(kMaterialRows);
const std::span<const char16_t> g_GlyphiconsHalflings(kHalflings);
const std::span<const char16_t> g_LetterGlyphs(kLetters);

bool IsFontAwesome(std::u16string_view fontName) { return fontName == u"Font Awesome" || fontName == u"FontAwesome"; }
bool IsMaterialIcons(std::u16string_view fontName) { return fontName == u"Material Icons"; }

std::u16string LookupFontAwesomeGlyph(std::u16string_view iconName) { return Lookup(g_FontAwesomeIcons, iconName); }

std::u16string LookupMaterialIconGlyph(std::u16string_view iconName) {
    std::u16string glyph = Lookup(g_MaterialIcons, iconName);
    // Empty can only mean that no row matched, as a found row gives exactly one character.
    return glyph.empty() ? std::u16string(1, char16_t{0xE88A}) : glyph;
}

std::u16string_view IconEntryName(std::u16string_view entry) { return entry.substr(0, entry.find(u'|')); }

// The result is a view into entry: "play|f04b|x" gives "f04b", and an entry without a bar gives an
// empty view.
std::u16string_view IconEntryCode(std::u16string_view entry) {
    std::size_t bar = entry.find(u'|');
    if (bar == std::u16string_view::npos) return {};
    std::u16string_view code = entry.substr(bar + 1);
    return code.substr(0, code.find(u'|'));
}

char16_t GlyphFromIconCode(std::u16string_view code) {
    if (code.size() == 1) return code[0];
    // wcstol needs zero-terminated wide text, which a view does not provide, hence the copy. It
    // stops at the first character that is not hexadecimal and gives 0 when there are no digits;
    // "1f04b" is cut to U+F04B.
    std::wstring wide(code.begin(), code.end());
    return static_cast<char16_t>(std::wcstol(wide.c_str(), nullptr, 16) & 0xFFFF);
}

}  // namespace tunedock
