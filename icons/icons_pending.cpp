// Placeholders until the icon fonts are built.
#include <tunedock/extension.h>

#include <string_view>

#include "platform/text.h"

namespace {

// Rows with fewer than three keywords leave the remaining views empty.
struct FallbackIcon {
    std::u16string_view keywords[3];
    std::u16string_view path;
};

// Without an outline, the first row with a keyword the name contains.
constexpr FallbackIcon kFallbackIcons[] = {
    {{u"play"}, u"M192 128l640 384-640 384V128z"},
    {{u"pause"}, u"M256 192h170.667v640H256V192zm341.333 0H768v640H597.333V192z"},
    {{u"prev", u"backward", u"step-backward"}, u"M128 192h170.667v640H128V192zm213.333 320L896 832V192L341.333 512z"},
    {{u"next", u"forward", u"step-forward"}, u"M128 192v640l554.667-320L128 192zm597.333 0H896v640H725.333V192z"},
};

}  // namespace

// Leaves the caller's array as it was.
void CArdvaneExtension::GetIconFontMap(const char16_t*, StringArray&) {}
std::u16string CArdvaneExtension::GetIconFontFileName(const char16_t*) { return {}; }
// Null is replaced because a string cannot be built from a null pointer.
std::u16string CArdvaneExtension::GetFamilyName(const char16_t* fontName) { return fontName ? fontName : u""; }
std::u16string CArdvaneExtension::GetFontAwesomeFileName() {
    // Plain concatenation: the folder must already end in a separator.
    return m_strFontAwesomeFolder + u"fontawesome-webfont.ttf";
}
std::u16string CArdvaneExtension::GetIconFontGlyph(const char16_t*, const char16_t*) { return {}; }
std::u16string CArdvaneExtension::GetIconSVG(const char16_t* iconName) {
    // The keywords are lower case and find is case-sensitive, so the name is lowered first.
    std::u16string name = tunedock::ToLowerAscii(tunedock::ArgText(iconName));
    // Row order decides when several keywords match: "Play-Next" gets the play path. Empty
    // keywords must be skipped, since find reports an empty text in every name and the first row
    // would win.
    for (const FallbackIcon& icon : kFallbackIcons)
        for (std::u16string_view keyword : icon.keywords)
            if (!keyword.empty() && name.find(keyword) != std::u16string::npos) return std::u16string(icon.path);
    return {};
}
