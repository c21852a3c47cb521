// Where an icon font's file lies and which family name draws its glyphs.
#include <tunedock/extension.h>

#include <algorithm>

#include "icons/font_library.h"
#include "icons/font_source.h"
#include "icons/icon_font_families.h"
#include "icons/player_icons.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// Pairs an icon font's name with the family name that draws it. FamilyName looks here first, so a
// font with a row needs no search of the library folder.
constexpr IconFontFamily kIconFontFamilies[] = {
    {u"Font Awesome", u"FontAwesome"},
    {u"Material Icons", u"Material Icons"},
    {u"Drip Icons", u"dripicons-v2"},
    {u"Elusive Icons", u"elusiveicons"},
    {u"Feather", u"feathericon"},
    {u"Font Awesome 5 Brands", u"Font Awesome 5 Brands"},
    {u"Font Awesome 5 Regular", u"Font Awesome 5 Free"},
    {u"Font Awesome 5 Solid", u"Font Awesome 5 Free Solid"},
    {u"Foundation Icons", u"fontcustom"},
    {u"Glyphicons Halflings", u"GLYPHICONS Halflings"},
    {u"Ionicons", u"Ionicons"},
    {u"Linea Arrows", u"linea-arrows-10"},
    {u"Linea Basic", u"linea-basic-10"},
    {u"Linea Basic Elaboration", u"linea-basic-elaboration-10"},
    {u"Linea Ecommerce", u"linea-ecommerce-10"},
    {u"Linea Music", u"linea-music-10"},
    {u"Linea Software", u"linea-software-10"},
    {u"Linea Weather", u"linea-weather-10"},
    {u"Linearicons Free", u"Linearicons-Free"},
    {u"LineAwesome", u"LineAwesome"},
    {u"Open Iconic", u"Icons iconic"},
};

constexpr const char16_t* kFontAwesomeFileName = u"fontawesome-webfont.ttf";

}  // namespace

constinit const std::span<const IconFontFamily> g_IconFontFamilies(kIconFontFamilies);

}  // namespace tunedock

std::u16string tunedock::icons::IconFontFileName(std::u16string_view library, const char16_t* fontName) {
    using namespace tunedock;
    std::optional<std::u16string> folder = IconFontFolder(library, ArgText(fontName));
    if (!folder) return {};
    // With several matches the first file in the order of the search is taken; a directory whose
    // name ends in .ttf is passed over.
    std::optional<std::u16string> file = FirstFileName(SearchDirectory(*folder + u"*.ttf"));
    return file ? *folder + *file : std::u16string();
}

// The two parts are joined with no separator between them, so the player's folder has to end with
// its own.
std::u16string tunedock::icons::FontAwesomeFileName(const CArdvaneExtension& player) {
    return player.m_strFontAwesomeFolder + tunedock::kFontAwesomeFileName;
}

std::u16string tunedock::icons::FamilyName(std::u16string_view library, const char16_t* fontName) {
    using namespace tunedock;
    std::u16string_view font = ArgText(fontName);
    // An exact match, case included: "ionicons" misses the "Ionicons" row and goes on to the font
    // file.
    auto row = std::find_if(g_IconFontFamilies.begin(), g_IconFontFamilies.end(),
                            [&](const IconFontFamily& r) { return r.iconFont == font; });
    if (row != g_IconFontFamilies.end()) return row->family;
    std::u16string file = IconFontFileName(library, fontName);
    // The font source is asked only when a file was found. If there is none, or it yields no
    // family, the icon font's own name is the answer, so a name that was given never turns into an
    // empty family.
    std::u16string family = file.empty() ? std::u16string() : CurrentFontSource().FamilyName(file);
    return family.empty() ? std::u16string(font) : family;
}
