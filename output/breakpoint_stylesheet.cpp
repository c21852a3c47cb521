// Style rules for one responsive breakpoint: the shell's font size and
// paddings as stored for it, and a one-column layout for narrow widths.
#include <tunedock/extension.h>

#include "core/breakpoint_record.h"
#include "core/c_numbers.h"
#include "core/text_lines.h"
#include "output/css_values.h"

namespace {

constexpr int kWidestOneColumnBreakpoint = 768;

constexpr std::u16string_view kOneColumnRules[] = {
    u"#$ID$ .player { grid-template-columns: 1fr; gap: .75rem; min-height: auto; }",
    u"#$ID$ .now-playing { justify-content: center; text-align: center; }",
    u"#$ID$ .side-controls { justify-items: center; width: 100%; }",
    u"#$ID$ .extra-controls { justify-content: center; }",
};

// Declarations of this rule are indented by three spaces.
constexpr int kIndent = 3;

}  // namespace

std::u16string CArdvaneExtension::GetBreakPointCSS(int /*first*/, int /*second*/, int width, int /*fourth*/) {
    using tunedock::BreakpointField;
    std::int32_t fontSize = m_nFontSize;
    std::int32_t paddingH = m_nPaddingH;
    std::int32_t paddingV = m_nPaddingV;
    if (const std::u16string* record = tunedock::FindBreakpointRecord(m_mapBreakpoints, width)) {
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
    if (width <= kWidestOneColumnBreakpoint)
        for (std::u16string_view rule : kOneColumnRules) tunedock::AppendLine(css, 0, {rule});
    return css;
}
