// The player stylesheet: an opening rule on the shell that turns the settings
// into custom properties and font settings, then the fixed rules.
#include <tunedock/extension.h>

#include <algorithm>

#include "core/c_numbers.h"
#include "core/settings_table.h"
#include "core/text_lines.h"
#include "output/css_values.h"
#include "output/player_output.h"
#include "output/stylesheet_rules.h"

namespace {

using tunedock::ClampAlpha;
using tunedock::ColorToHex;
using tunedock::ColorToRgba;
using tunedock::FormatInt;

// The panels stay at least this opaque (0.71) however low the opacity setting.
constexpr int kLeastPanelAlpha = 180;

std::u16string Pixels(std::int32_t value) { return FormatInt(value) + u"px"; }

// Clamps first, then raises to the floor: an opacity of 100 becomes 180 and is written as 0.71,
// while 300 becomes 255 and is written as 1.00.
std::u16string PanelBackground(const CArdvaneExtension& p) {
    return ColorToRgba(p.m_crPanelBg, std::max(ClampAlpha(p.m_nOpacity), kLeastPanelAlpha));
}

std::u16string Shadow(const CArdvaneExtension& p) {
    // All four numbers must be zero to give none. With an offset of 0 and 4, a blur of 12 and an
    // opacity of 128, the value is 0px 4px 12px and the colour at alpha 0.50.
    if (p.m_nShadowOffsetX == 0 && p.m_nShadowOffsetY == 0 && p.m_nShadowBlur == 0 && p.m_nShadowOpacity == 0)
        return u"none";
    return Pixels(p.m_nShadowOffsetX) + u" " + Pixels(p.m_nShadowOffsetY) + u" " + Pixels(p.m_nShadowBlur) + u" " +
           ColorToRgba(p.m_crShadow, ClampAlpha(p.m_nShadowOpacity));
}

// The quotes are added after escaping, so a quote within the name cannot end the string; the
// generic fallback stays outside them because a quoted sans-serif would name a font.
std::u16string FontFamily(const CArdvaneExtension& p) {
    return u"\"" + tunedock::CssStringContent(p.m_strFontName) + u"\", sans-serif";
}

// A declaration whose value is a setting as it is takes its property and the
// setting from the settings table; the others compute theirs.
struct OpeningDeclaration {
    // Null marks a computed declaration, which then needs both property and value; when set, those
    // two are left blank and not read.
    const char* setting;
    std::u16string_view property;
    std::u16string (*value)(const CArdvaneExtension&);
};

OpeningDeclaration FromTable(const char* setting) { return {setting, {}, nullptr}; }

// Reads any row that is not a colour through its integer member, so a setting named with FromTable
// must be a colour or a whole number of pixels.
std::u16string SettingAsIs(const CArdvaneExtension& p, const tunedock::SettingRow& row) {
    return row.type == tunedock::SettingType::kColor ? ColorToHex(p.*row.color) : Pixels(p.*row.integer);
}

// The opening rule's declarations in the order they are written.
const OpeningDeclaration kOpeningRule[] = {
    {nullptr, u"--bg", [](const CArdvaneExtension& p) { return ColorToRgba(p.m_crShellBg, ClampAlpha(p.m_nOpacity)); }},
    {nullptr, u"--panel", PanelBackground},
    {nullptr, u"--panel-2", PanelBackground},
    FromTable("mainText"),
    FromTable("secondaryText"),
    {nullptr, u"--line", [](const CArdvaneExtension&) -> std::u16string { return u"rgba(255,255,255,.12)"; }},
    FromTable("primaryAccent"),
    FromTable("secondaryAccent"),
    FromTable("rangeTrack"),
    FromTable("borderRadius"),
    FromTable("paddingHorizontal"),
    FromTable("paddingVertical"),
    FromTable("iconSize"),
    FromTable("buttonRadius"),
    FromTable("coverSize"),
    {nullptr, u"--danger", [](const CArdvaneExtension&) -> std::u16string { return u"#ff6b6b"; }},
    {nullptr, u"--shadow", Shadow},
    {nullptr, u"--player-height", [](const CArdvaneExtension&) -> std::u16string { return u"118px"; }},
    {nullptr, u"font-family", FontFamily},
    {nullptr, u"font-size",
     [](const CArdvaneExtension& p) { return std::u16string(tunedock::FontSizeToPx(p.m_nFontSize)) + u"px"; }},
    {nullptr, u"box-sizing", [](const CArdvaneExtension&) -> std::u16string { return u"border-box"; }},
};

void AppendDeclaration(std::u16string& css, const CArdvaneExtension& p, const OpeningDeclaration& declaration) {
    // Tested first because a computed row has no settings name to look up.
    if (!declaration.setting) {
        tunedock::AppendLine(css, 2, {declaration.property, u": ", declaration.value(p), u";"});
        return;
    }
    const tunedock::SettingRow& row = tunedock::FindSetting(declaration.setting);
    tunedock::AppendLine(css, 2, {row.cssProperty, u": ", SettingAsIs(p, row), u";"});
}

}  // namespace

// The fixed rules follow the opening rule, so where both set the same property with equal
// specificity the fixed one wins. The id placeholder stays in the selector.
std::u16string tunedock::output::PlayerStylesheet(const CArdvaneExtension& player) {
    std::u16string css;
    tunedock::AppendLine(css, 0, {u"#$ID$ {"});
    for (const OpeningDeclaration& declaration : kOpeningRule) AppendDeclaration(css, player, declaration);
    tunedock::AppendLine(css, 0, {u"}"});
    tunedock::AppendFixedRules(css);
    return css;
}
