// Style rules for one breakpoint: the stored font size and paddings; the
// layout for each width stays with the fixed rules.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include "core/c_numbers.h"
#include "platform/text.h"

namespace {

// Builds the whole expected answer, so the comparison also fails on an extra rule. $ID$ is
// expected literally in the output.
std::u16string ShellRule(const char16_t* fontSize, const char16_t* paddingH, const char16_t* paddingV) {
    return u"#$ID$\r\n{\r\n   font-size: " + std::u16string(fontSize) + u"px;\r\n   --padding-h: " + paddingH +
           u"px;\r\n   --padding-v: " + paddingV + u"px;\r\n}\r\n";
}

TEST(BreakpointStylesheet, StoredFieldsOverrideTheCurrentValues) {
    struct Case {
        const char16_t* record;  // null: none stored for the width
        const char16_t* fontSize;
        const char16_t* paddingH;
        const char16_t* paddingV;
    };
    // Fields are the font size in points, then horizontal and vertical padding; later ones are
    // ignored. An empty or absent field keeps the player's value: size 10 gives 13 px. Reading
    // stops at the first character that does not fit, so 7px gives 7 and abc gives 0, which
    // becomes the smallest size, 8 px. 99999999999 stops at the largest int.
    const Case cases[] = {
        {nullptr, u"13", u"20", u"14"},
        {u"", u"13", u"20", u"14"},
        {u"14|10|8|999|abc", u"19", u"10", u"8"},
        {u"|5|", u"13", u"5", u"14"},
        {u"|5", u"13", u"5", u"14"},
        {u"abc| 7px|-3", u"8", u"7", u"-3"},
        {u"72|+4|99999999999", u"96", u"4", u"2147483647"},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        if (c.record) p.m_mapBreakpoints[u"1024"] = c.record;
        EXPECT_EQ(p.GetBreakPointCSS(7, 8, 1024, 9), ShellRule(c.fontSize, c.paddingH, c.paddingV))
            << (c.record ? tunedock::ToUtf8(c.record) : "no record");
    }
}

TEST(BreakpointStylesheet, NoWidthRearrangesTheBar) {
    for (int width : {768, 769, 480, 0, -1, 1200}) {
        CArdvaneExtension p;
        // 12 points give 16 px and the paddings come from fields two and three, for zero and
        // negative widths as well.
        p.m_mapBreakpoints[tunedock::FormatInt(width)] = u"12|1|2|3|4";
        EXPECT_EQ(p.GetBreakPointCSS(0, 0, width, 0), ShellRule(u"16", u"1", u"2")) << width;
    }
}

TEST(BreakpointStylesheet, OnlyTheWidthChoosesTheRecordAndNothingChanges) {
    CArdvaneExtension p;
    p.m_mapBreakpoints[u"768"] = u"8|1|2|3|4";
    StringMap before = p.m_mapBreakpoints;
    // 768 stands in the three other places, yet the width of 1000 has no record, so the player's
    // own values are written.
    EXPECT_EQ(p.GetBreakPointCSS(768, 768, 1000, 768), ShellRule(u"13", u"20", u"14"));
    EXPECT_EQ(p.GetBreakPointCSS(1, 2, 768, 3), ShellRule(u"11", u"1", u"2"));
    EXPECT_EQ(p.m_mapBreakpoints, before);
    EXPECT_EQ(p.m_nFontSize, 10);
    EXPECT_EQ(p.m_nPaddingH, 20);
}

}  // namespace
