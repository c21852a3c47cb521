// The head text: the script tag, where the rules put scripts, and the start-up call.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include "tests/support/files.h"

namespace {

using tunedock::testing::ReadFixtureText;

TEST(HeadText, TheScriptTagFollowsTheJsRule) {
    const std::u16string golden = ReadFixtureText("output/default-head.html");
    const std::u16string bareTag = u"src=\"tunedock.min.js\"";
    struct Case {
        StringArray rules;
        std::u16string tag;
    };
    // The last js rule wins, so b/c replaces a. Only ASCII letters are lowered: My becomes my,
    // while É stays a capital and is written as its UTF-8 bytes, %C3%89. Slashes between folders
    // are kept, and the ampersand is escaped for HTML instead of percent-encoded.
    const Case cases[] = {
        {{}, bareTag},
        {{u"mp3|media"}, bareTag},
        {{u"JS|Scripts", u"mp3|media"}, u"src=\"scripts/tunedock.min.js\""},
        {{u"js|a", u"js|b/c"}, u"src=\"b/c/tunedock.min.js\""},
        {{u"js|My Scripts/#1 & \"more\""}, u"src=\"my%20scripts/%231%20&amp;%20%22more%22/tunedock.min.js\""},
        {{u"js|\u00c9t\u00e9 100%"}, u"src=\"%C3%89t%C3%A9%20100%25/tunedock.min.js\""},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        StringArray rules = c.rules;
        p.SetPublishFolders(rules);
        std::u16string expected = golden;
        // Only the tag is exchanged, so the rest of the head must match the fixture. If the
        // fixture lacked the bare tag, replace would throw.
        expected.replace(expected.find(bareTag), bareTag.size(), c.tag);
        EXPECT_EQ(p.GetHeaderHtml(), expected);
    }
    EXPECT_EQ(CArdvaneExtension().GetDocumentReadyScript(), u"") << "the start-up call is in the head text";
}

}  // namespace
