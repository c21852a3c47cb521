// The player stylesheet: its opening rule from the settings, then the fixed rules.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/files.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using tunedock::testing::ReadFixtureText;

// One declaration line of the opening rule, as the stylesheet holds it.
std::string Declaration(const std::string& property, const std::string& value) {
    // The leading line break and indent tie the match to a whole declaration, so font-size cannot
    // match the tail of a longer property name; the ending pins the whole value.
    return "\r\n  " + property + ": " + value + ";\r\n";
}

std::string Css(CArdvaneExtension& p) { return tunedock::ToUtf8(p.GetCSS()); }

TEST(Stylesheet, DefaultSettingsGiveTheGoldenStylesheet) {
    CArdvaneExtension p;
    // Compared in full, so a change to the fixed rules needs the golden file changed with it.
    EXPECT_EQ(p.GetCSS(), ReadFixtureText("output/default-stylesheet.css"));
}

TEST(Stylesheet, OpacityIsClampedAndThePanelsNeverDropBelow180) {
    struct Case {
        int opacity;
        const char* background;
        const char* panels;
    };
    // The background takes the opacity limited to 0 to 255, the panels at least 180. For -20 the
    // background gets 0.00 and the panels 180 / 255, or 0.71; 181 also rounds to 0.71.
    const Case cases[] = {
        {300, "1.00", "1.00"}, {-20, "0.00", "0.71"}, {100, "0.39", "0.71"},
        {180, "0.71", "0.71"}, {181, "0.71", "0.71"},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        p.m_nOpacity = c.opacity;
        std::string css = Css(p);
        EXPECT_THAT(css, HasSubstr(Declaration("--bg", std::string("rgba(24,24,32,") + c.background + ")")))
            << c.opacity;
        EXPECT_THAT(css, HasSubstr(Declaration("--panel", std::string("rgba(32,32,42,") + c.panels + ")")));
        EXPECT_THAT(css, HasSubstr(Declaration("--panel-2", std::string("rgba(32,32,42,") + c.panels + ")")));
    }
}

TEST(Stylesheet, ShadowLine) {
    struct Case {
        int x, y, blur, opacity;
        COLORREF color;
        const char* value;
    };
    // The value none needs offsets, blur and opacity all at zero; the colour does not count. Blur
    // 10 with opacity 0 already brings the full line. Opacity is limited first, so 999 gives 1.00
    // and -1 gives 0.00.
    const Case cases[] = {
        {0, 0, 0, 0, RGB(255, 0, 0), "none"},
        {0, 0, 10, 0, RGB(255, 0, 0), "0px 0px 10px rgba(255,0,0,0.00)"},
        {0, 0, 0, 255, RGB(1, 2, 3), "0px 0px 0px rgba(1,2,3,1.00)"},
        {-4, 7, 0, 999, 0, "-4px 7px 0px rgba(0,0,0,1.00)"},
        {3, 0, 0, -1, 0, "3px 0px 0px rgba(0,0,0,0.00)"},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        p.m_nShadowOffsetX = c.x;
        p.m_nShadowOffsetY = c.y;
        p.m_nShadowBlur = c.blur;
        p.m_nShadowOpacity = c.opacity;
        p.m_crShadow = c.color;
        EXPECT_THAT(Css(p), HasSubstr(Declaration("--shadow", c.value))) << c.value;
    }
}

TEST(Stylesheet, SettingsAreWrittenAsHeldAndTheFontNameCannotBreakOut) {
    CArdvaneExtension p;
    // Radius and cover size are written without limits, while the font size still goes through the
    // steps, 73 giving 128 px.
    p.m_nBorderRadius = -5;
    p.m_nCoverSize = 2147483647;
    p.m_nFontSize = 73;
    // The top byte is dropped and the second lowest is green, giving #00FF00.
    p.m_crAccent = 0xFF00FF00;
    p.m_strFontName = u"";
    std::string css = Css(p);
    EXPECT_THAT(css, HasSubstr(Declaration("--radius", "-5px")));
    EXPECT_THAT(css, HasSubstr(Declaration("--cover-size", "2147483647px")));
    EXPECT_THAT(css, HasSubstr(Declaration("font-size", "128px")));
    EXPECT_THAT(css, HasSubstr(Declaration("--accent", "#00FF00")));
    EXPECT_THAT(css, HasSubstr(Declaration("font-family", "\"\", sans-serif")));

    // The quote becomes a hex escape, so the string runs on to the writer's own closing quote, and
    // the opening angle brackets are escaped too.
    p.m_strFontName = u"Evil\"; } </style><script>x</script>";
    css = Css(p);
    EXPECT_THAT(css, HasSubstr(Declaration("font-family",
                                           "\"Evil\\22 ; } \\3c /style>\\3c script>x\\3c /script>\", "
                                           "sans-serif")));
    EXPECT_THAT(css, Not(HasSubstr("</style>")));
}

}  // namespace
