/*
 * Checks that HTML escaping replaces the five special characters, whether the result is returned
 * or appended to existing text.
 */
#include "output/html_escape.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeHtml, ReplacesTheFiveCharactersAndEscapesEntitiesAgain) {
    struct Case {
        std::u16string_view text;
        std::u16string_view escaped;
    };
    const Case cases[] = {
        {u"", u""},
        {u"Plain text, 100% ünïcode", u"Plain text, 100% ünïcode"},
        {u"Rock & <Roll>", u"Rock &amp; &lt;Roll&gt;"},
        {u"Say \"hi\"", u"Say &quot;hi&quot;"},
        {u"It's", u"It&#39;s"},
        {u"&amp; &lt;", u"&amp;amp; &amp;lt;"},
        {u"&&\"\"''<<>>", u"&amp;&amp;&quot;&quot;&#39;&#39;&lt;&lt;&gt;&gt;"},
        {u"<", u"&lt;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunedock::EscapeHtml(c.text), c.escaped);
        // Starts non-empty, so a version that overwrote its target instead of appending would lose
        // the x and fail.
        std::u16string appended = u"x";
        tunedock::AppendEscapedHtml(appended, c.text);
        EXPECT_EQ(appended, u"x" + std::u16string(c.escaped));
    }
}

}  // namespace
