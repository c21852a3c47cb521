// The player stylesheet: an opening rule on the shell that turns the settings
// into custom properties and font settings, then the fixed rules.
#include <tunedock/extension.h>

#include <algorithm>

#include "core/c_numbers.h"
#include "output/css_values.h"
#include "output/stylesheet_rules.h"
#include "output/text_lines.h"

namespace {

using tunedock::ClampAlpha;
using tunedock::ColorToHex;
using tunedock::ColorToRgba;
using tunedock::FormatInt;

// The panels stay at least this opaque (0.71) however low the opacity setting.
constexpr int kLeastPanelAlpha = 180;

std::u16string Pixels(std::int32_t value) { return FormatInt(value) + u"px"; }

std::u16string PanelBackground(const CArdvaneExtension& p) {
    return ColorToRgba(p.m_crPanelBg, std::max(ClampAlpha(p.m_nOpacity), kLeastPanelAlpha));
}

std::u16string Shadow(const CArdvaneExtension& p) {
    if (p.m_nShadowOffsetX == 0 && p.m_nShadowOffsetY == 0 && p.m_nShadowBlur == 0 && p.m_nShadowOpacity == 0)
        return u"none";
    return Pixels(p.m_nShadowOffsetX) + u" " + Pixels(p.m_nShadowOffsetY) + u" " + Pixels(p.m_nShadowBlur) + u" " +
           ColorToRgba(p.m_crShadow, ClampAlpha(p.m_nShadowOpacity));
}

std::u16string FontFamily(const CArdvaneExtension& p) {
    return u"\"" + tunedock::CssStringContent(p.m_strFontName) + u"\", sans-serif";
}

struct OpeningDeclaration {
    std::u16string_view property;
    std::u16string (*value)(const CArdvaneExtension&);
};

// The opening rule's declarations in the order they are written.
const OpeningDeclaration kOpeningRule[] = {
    {u"--bg", [](const CArdvaneExtension& p) { return ColorToRgba(p.m_crShellBg, ClampAlpha(p.m_nOpacity)); }},
    {u"--panel", PanelBackground},
    {u"--panel-2", PanelBackground},
    {u"--text", [](const CArdvaneExtension& p) { return ColorToHex(p.m_crText); }},
    {u"--muted", [](const CArdvaneExtension& p) { return ColorToHex(p.m_crMuted); }},
    {u"--line", [](const CArdvaneExtension&) -> std::u16string { return u"rgba(255,255,255,.12)"; }},
    {u"--accent", [](const CArdvaneExtension& p) { return ColorToHex(p.m_crAccent); }},
    {u"--accent-2", [](const CArdvaneExtension& p) { return ColorToHex(p.m_crAccent2); }},
    {u"--track", [](const CArdvaneExtension& p) { return ColorToHex(p.m_crTrack); }},
    {u"--radius", [](const CArdvaneExtension& p) { return Pixels(p.m_nBorderRadius); }},
    {u"--padding-h", [](const CArdvaneExtension& p) { return Pixels(p.m_nPaddingH); }},
    {u"--padding-v", [](const CArdvaneExtension& p) { return Pixels(p.m_nPaddingV); }},
    {u"--icon-size", [](const CArdvaneExtension& p) { return Pixels(p.m_nIconSize); }},
    {u"--btn-radius", [](const CArdvaneExtension& p) { return Pixels(p.m_nButtonRadius); }},
    {u"--cover-size", [](const CArdvaneExtension& p) { return Pixels(p.m_nCoverSize); }},
    {u"--danger", [](const CArdvaneExtension&) -> std::u16string { return u"#ff6b6b"; }},
    {u"--shadow", Shadow},
    {u"--player-height", [](const CArdvaneExtension&) -> std::u16string { return u"118px"; }},
    {u"font-family", FontFamily},
    {u"font-size",
     [](const CArdvaneExtension& p) { return std::u16string(tunedock::FontSizeToPx(p.m_nFontSize)) + u"px"; }},
    {u"box-sizing", [](const CArdvaneExtension&) -> std::u16string { return u"border-box"; }},
};

}  // namespace

std::u16string CArdvaneExtension::GetCSS() {
    std::u16string css;
    tunedock::AppendLine(css, 0, {u"#$ID$ {"});
    for (const OpeningDeclaration& row : kOpeningRule)
        tunedock::AppendLine(css, 2, {row.property, u": ", row.value(*this), u";"});
    tunedock::AppendLine(css, 0, {u"}"});
    tunedock::AppendFixedRules(css);
    return css;
}
