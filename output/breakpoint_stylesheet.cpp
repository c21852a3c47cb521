// Style rules for one responsive breakpoint: the shell's font size and
// paddings as stored for it. The layout for each width comes from the fixed
// rules' own media blocks, so a breakpoint never rearranges the bar.
#include <tunedock/extension.h>

#include "core/breakpoint_record.h"
#include "core/c_numbers.h"
#include "core/text_lines.h"
#include "output/css_values.h"
#include "output/player_output.h"

namespace {

// Declarations of this rule are indented by three spaces.
constexpr int kIndent = 3;

}  // namespace

std::u16string tunedock::output::BreakpointStylesheet(const CArdvaneExtension& player, int width) {
    using tunedock::BreakpointField;
    std::int32_t fontSize = player.m_nFontSize;
    std::int32_t paddingH = player.m_nPaddingH;
    std::int32_t paddingV = player.m_nPaddingV;
    if (const std::u16string* record = tunedock::FindBreakpointRecord(player.m_mapBreakpoints, width)) {
        fontSize = BreakpointField(*record, tunedock::kBreakpointFontSize).value_or(fontSize);
        paddingH = BreakpointField(*record, tunedock::kBreakpointPaddingH).value_or(paddingH);
        paddingV = BreakpointField(*record, tunedock::kBreakpointPaddingV).value_or(paddingV);
    }

    std::u16string css;
    tunedock::AppendLine(css, 0, {u"#$ID$"});
    tunedock::AppendLine(css, 0, {u"{"});
    tunedock::AppendLine(css, kIndent, {u"font-size: ", tunedock::FontSizeToPx(fontSize), u"px;"});
    tunedock::AppendLine(css, kIndent, {u"--padding-h: ", tunedock::FormatInt(paddingH), u"px;"});
    tunedock::AppendLine(css, kIndent, {u"--padding-v: ", tunedock::FormatInt(paddingV), u"px;"});
    tunedock::AppendLine(css, 0, {u"}"});
    return css;
}
