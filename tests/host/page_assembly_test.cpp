// The page around a player, as the host writes it.
#include "host/site/page_assembly.h"

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/site/site_publisher.h"

namespace tunedock::host {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A small player in four parts, each holding the $ID$ placeholder and CRLF line ends. The
// breakpoints are listed narrowest first, so a page that has them widest first must have been put
// in order by AssemblePage.
PlayerOutput SamplePlayer() {
    PlayerOutput player;
    player.head = "<script src=\"js/tunedock.min.js\"></script>\r\n<script>tunedock('#$ID$');</script>\r\n";
    player.css = "#$ID$ {\r\n  --x: 1;\r\n}\r\n@keyframes $ID$-bounce {\r\n}\r\n";
    player.html = "<div id=\"$ID$\">\r\n</div>\r\n";
    player.breakpoints = {{480, "#$ID$\r\n{\r\n   font-size: 8px;\r\n}\r\n"},
                          {768, "#$ID$\r\n{\r\n}\r\n"},
                          {1024, "#$ID$ .wide\r\n{\r\n}\r\n"}};
    return player;
}

TEST(PageAssembly, ReplacesTheElementIdEverywhere) {
    std::string page = AssemblePage(SamplePlayer(), {"radio", "My page"});
    EXPECT_THAT(page, Not(HasSubstr("$ID$")));
    // One sample from each place that holds the id: the script call, the stylesheet, the name of
    // an animation, the markup and a breakpoint rule.
    for (const char* part :
         {"tunedock('#radio')", "#radio {", "@keyframes radio-bounce", "<div id=\"radio\">", "#radio .wide"})
        EXPECT_THAT(page, HasSubstr(part));
}

TEST(PageAssembly, BreakpointRulesFollowTheStylesheetWidestFirst) {
    // Empty options give the element id tunedock1, which the searches below rely on.
    std::string page = AssemblePage(SamplePlayer(), {});
    std::size_t css = page.find("#tunedock1 {");
    // The rule's text is expected unchanged inside the media block. Order matters because a later
    // rule of equal weight wins in CSS: at 400 pixels all three blocks apply, and the 480 one has
    // to come last to take effect.
    std::size_t wide = page.find("@media (max-width: 1024px) {\r\n#tunedock1 .wide\r\n{\r\n}\r\n}\r\n");
    std::size_t middle = page.find("@media (max-width: 768px) {\r\n");
    std::size_t narrow = page.find("@media (max-width: 480px) {\r\n#tunedock1\r\n{\r\n   font-size: 8px;\r\n}\r\n}");
    std::size_t end = page.find("</style>");
    // npos is the largest value of its type, so if css, wide or middle is not found, its own
    // comparison below fails.
    ASSERT_NE(narrow, std::string::npos);
    EXPECT_LT(css, wide);
    EXPECT_LT(wide, middle);
    EXPECT_LT(middle, narrow);
    EXPECT_LT(narrow, end);
}

TEST(PageAssembly, AValidHtml5Page) {
    std::string page = AssemblePage(SamplePlayer(), {"tunedock1", "Songs & <Sounds>"});
    // rfind with position 0 can match at the start of the page and nowhere else, so this tests a
    // prefix without searching the whole text.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n", 0), 0u);
    EXPECT_THAT(page, HasSubstr("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    EXPECT_THAT(page, HasSubstr("<title>Songs &amp; &lt;Sounds&gt;</title>"));
    // The head text in the head, the markup in the body.
    EXPECT_LT(page.find("js/tunedock.min.js"), page.find("</head>"));
    EXPECT_GT(page.find("<div id=\"tunedock1\">"), page.find("<body>"));
    // Each of the two closing lines is 9 characters long with its CRLF, which makes 18; nothing
    // may follow them.
    EXPECT_EQ(page.substr(page.size() - 18), "</body>\r\n</html>\r\n");
}

// The page's own content takes the place of the heading the page has without
// it, and ends its line like the rest of the page.
TEST(PageAssembly, ThePagesOwnContentComesBeforeThePlayer) {
    struct Case {
        // No value and an empty text differ: the first gives the heading made from the title, the
        // second gives no content at all.
        std::optional<std::string> content;
        std::string body;
    };
    // The third case shows two rules at once: a missing line end is added, and $ID$ in the page's
    // own content is left alone, since the replacement is meant for the player's text.
    const Case cases[] = {
        {std::nullopt, "<main>\r\n<h1>Songs</h1>\r\n</main>\r\n"},
        {"<main>Mine</main>\r\n", "<main>Mine</main>\r\n"},
        {"<p>$ID$ stays</p>", "<p>$ID$ stays</p>\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        PageOptions options{.title = "Songs"};
        options.content = c.content;
        // The expected text runs from <body> to </body>, so anything extra between the content and
        // the player would fail the match.
        EXPECT_THAT(AssemblePage(SamplePlayer(), options),
                    HasSubstr("<body>\r\n" + c.body + "<div id=\"tunedock1\">\r\n</div>\r\n</body>"))
            << c.body;
    }
}

TEST(PageAssembly, PageNamesInTheSitesOwnFolder) {
    // The ending may be .html or .htm in any case, and spaces and UTF-8 letters are accepted in
    // the name.
    for (const char* name : {"index.html", "about.htm", "News.HTML", "a b.html", "caf\xC3\xA9.html"})
        EXPECT_TRUE(IsUsablePageName(name)) << name;
    // Refused are names that start with a dot, hold a slash, a backslash or a control character,
    // or do not finish with the right ending. Both kinds of slash count, whatever the platform.
    for (const char* name : {"", ".html", ".hidden.html", "blog/post.html", "..\\up.html", "../up.html", "page.txt",
                             "page.html.bak", "tab\t.html", "page"})
        EXPECT_FALSE(IsUsablePageName(name)) << name;
}

// The last two items are joined by "and" without a comma before it; an empty list gives an empty
// text.
TEST(PageAssembly, ListsInWords) {
    EXPECT_EQ(JoinedInWords({}), "");
    EXPECT_EQ(JoinedInWords({"a"}), "a");
    EXPECT_EQ(JoinedInWords({"a", "b"}), "a and b");
    EXPECT_EQ(JoinedInWords({"a", "b", "c"}), "a, b and c");
}

// An id starts with a letter and goes on with letters, digits, hyphens or underscores. In a
// selector "#a.b" would mean the id a with the class b, so dots are refused, and accented letters
// are too although page names may have them.
TEST(PageAssembly, ElementIdsThatWorkAsSelectors) {
    for (const char* id : {"tunedock1", "a", "player-2", "B_x"}) EXPECT_TRUE(IsUsableElementId(id)) << id;
    for (const char* id : {"", "1player", "-x", "two words", "a\"b", "x<y", "a.b", "a#b", "caf\xC3\xA9"})
        EXPECT_FALSE(IsUsableElementId(id)) << id;
}

}  // namespace
}  // namespace tunedock::host
