// The tree the reader builds, its walk, and map files read from disk.
#include "icons/markup_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"
#include "tests/icons/icon_test_support.h"

namespace tunedock {
namespace {

// name=value(children), siblings joined by ", "; walked with the cursors.
std::string Dump(CMarkupDocument& document, CMarkupNode* node) {
    std::string text;
    // Each node keeps its own cursor, so dumping a child in the loop body leaves node's walk where
    // it was. Walking node itself again in here would move the cursor the loop depends on.
    for (CMarkupNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node)) {
        // The separator depends on the text so far, not on a count of children. A last child with
        // no name, value or children therefore shows as a trailing ", ", as in "=1, =2, ", while
        // such a child in first place would leave no mark.
        if (!text.empty()) text += ", ";
        text += ToUtf8(child->Name());
        if (!child->RawValue().empty()) text += "=" + ToUtf8(child->RawValue());
        std::string children = Dump(document, child);
        if (!children.empty()) text += "(" + children + ")";
    }
    return text;
}

std::string Tree(std::u16string_view json) {
    CMarkupDocument document;
    int result = document.ParseJson(json);
    // A failed parse gives its result code as text, so it cannot be taken for a valid document
    // without nodes, which dumps as "".
    if (result != kJsonOk) return "error " + std::to_string(result);
    return Dump(document, &document.Root());
}

TEST(MarkupDocument, TreeRules) {
    struct Case {
        std::u16string json;
        std::string tree;
    };
    // An array under a key gets no node of its own: {"x":[1,2]} gives two siblings, both named x.
    // An array that is itself an element does get one, so in [1,[2]] the inner array becomes an
    // unknown that holds unknown=2. Elements are called unknown where no key names them.
    const Case cases[] = {
        {u"{\"a\":\"1\",\"b\":true}", "a=1, b=true"},
        {u"{\"x\":[1,2],\"y\":3}", "x=1, x=2, y=3"},  // a key's array gives children named after it
        {u"[1,[2]]", "unknown=1, unknown(unknown=2)"},
        {u"{\"o\":{\"p\":\"q\"}}", "o(p=q)"},
        {u"{\"v\":\"b\\\"c\"}", "v=b\\\"c"},  // escapes are kept as written
        {u"{\" padded \":1}", " padded =1"},  // a key's name is not trimmed...
        {u"{\" list \":[1]}", "list=1"},      // ...an element name taken from it is
        {u"{\"a\":{}}", "a"},
        {u"{\"a\" 1 2}", "=1, =2, "},  // three members without keys; the last finds no tokens left
        {u"\"only an unterminated string", ""},
        {u"", ""},
        {u"{\"a\":1} {\"b\":2}", "a=1"},  // only the first value is read
        {u"{[[1]]}", ""},                 // a key that is an array, followed by an array, is stored nowhere
        {u"{[1]:[2]}", "(unknown, unknown=2)"},
        {u"[{\"k\":[\"v\"]}]", "unknown(k=v)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tree(c.json), c.tree) << ToUtf8(c.json);
}

TEST(MarkupDocument, RootIsNamedOnlyAfterSuccess) {
    CMarkupDocument document;
    // A lone primitive adds no child: the root itself carries the value.
    ASSERT_EQ(document.ParseJson(u"7"), kJsonOk);
    EXPECT_EQ(document.Root().Name(), u"JSON");
    EXPECT_EQ(document.Root().GetValue(), u"7");
    // The same document is used again on purpose: the failed parse must also clear the name and
    // the value 7 left by the parse before it.
    EXPECT_EQ(document.ParseJson(u"{\"a\":1"), kJsonIncomplete);
    EXPECT_EQ(document.Root().Name(), u"");
    EXPECT_EQ(document.Root().RawValue(), u"");
    EXPECT_EQ(document.GetFirstChild(&document.Root()), nullptr);
}

TEST(MarkupDocument, CursorWalksEachNodeOnItsOwn) {
    CMarkupDocument document;
    ASSERT_EQ(document.ParseJson(u"{\"a\":{\"a1\":1,\"a2\":2},\"b\":3}"), kJsonOk);
    CMarkupNode* root = &document.Root();
    CMarkupNode* a = document.GetFirstChild(root);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(document.GetFirstChild(a)->Name(), u"a1");
    // GetNextChild continues from the GetFirstChild(a) call just above, so the order of these
    // expectations matters.
    EXPECT_EQ(document.GetNextChild(a)->Name(), u"a2");
    EXPECT_EQ(document.GetNextChild(a), nullptr);
    EXPECT_EQ(document.GetNextChild(root)->Name(), u"b") << "the walk of a did not move the root's cursor";
    EXPECT_EQ(document.GetNextChild(root), nullptr);
    // Once past the last child the cursor stays there: asking again gives null and does not wrap
    // round to the first.
    EXPECT_EQ(document.GetNextChild(root), nullptr);
    EXPECT_EQ(document.GetFirstChild(root), a) << "a new walk starts over";
}

TEST(MarkupDocument, CreateChildTrimsAndResetEmpties) {
    CMarkupDocument document;
    ASSERT_EQ(document.ParseJson(u"{\"a\":1}"), kJsonOk);
    std::u16string name = u" \t added \r\n";
    CMarkupNode* added = document.CreateChild(&document.Root(), name);
    // The caller's string changes after the call to show that the node does not depend on it for
    // its name.
    name = u"changed";
    EXPECT_EQ(added->Name(), u"added");
    EXPECT_EQ(Dump(document, &document.Root()), "a=1, added");
    // Without a parent nothing is created, and the caller gets null.
    EXPECT_EQ(document.CreateChild(nullptr, u"x"), nullptr);
    document.Reset();
    EXPECT_EQ(document.Root().Name(), u"");
    EXPECT_EQ(document.GetFirstChild(&document.Root()), nullptr);
}

TEST(MarkupDocument, ValuesDecodeCharacterReferences) {
    CMarkupDocument document;
    ASSERT_EQ(document.ParseJson(u"{\"name\":\"Tom &amp; Jerry\"}"), kJsonOk);
    CMarkupNode* name = document.GetFirstChild(&document.Root());
    // RawValue gives the text as the JSON holds it, GetValue the text with &amp; turned into &.
    EXPECT_EQ(name->RawValue(), u"Tom &amp; Jerry");
    EXPECT_EQ(name->GetValue(), u"Tom & Jerry");
}

TEST(MarkupDocument, MillionLevelsBuildWithoutCallStack) {
    constexpr std::size_t kLevels = 1000000;
    std::u16string objects;
    for (std::size_t i = 0; i < kLevels; ++i) objects += u"{\"k\":";
    objects += u"1" + std::u16string(kLevels, u'}');
    // Each array closes before the next opens, but is the parent of the next.
    std::u16string chain;
    for (std::size_t i = 0; i < kLevels; ++i) chain += u"[]:";
    struct Case {
        const char* name;
        std::u16string json;
        int result;
        std::size_t depth;  // nodes down the first-child line
    };
    // The outermost array is the root itself, so a million nested or chained arrays leave 999,999
    // nodes below it. Objects add one node named k for each level, the innermost holding 1, which
    // makes the full million. A failed parse leaves no nodes, hence depth 0.
    const Case cases[] = {
        {"closed arrays", std::u16string(kLevels, u'[') + std::u16string(kLevels, u']'), kJsonOk, kLevels - 1},
        {"open arrays", std::u16string(kLevels, u'['), kJsonIncomplete, 0},
        {"closed objects", objects, kJsonOk, kLevels},
        {"chained arrays", chain, kJsonOk, kLevels - 1},
    };
    for (const Case& c : cases) {
        CMarkupDocument document;
        ASSERT_EQ(document.ParseJson(c.json), c.result) << c.name;
        std::size_t depth = 0;
        // The depth is counted in a loop because Dump calls itself for each level and would need a
        // million stack frames here.
        for (CMarkupNode* node = document.GetFirstChild(&document.Root()); node; node = document.GetFirstChild(node))
            ++depth;
        EXPECT_EQ(depth, c.depth) << c.name;
    }
}

TEST(MarkupDocument, LoadsWindows1252FilesUpToTheirFirstZeroByte) {
    CMarkupDocument document;
    ASSERT_EQ(document.LoadJsonFile(testing::FixturePath("maps/windows-1252-values.json")), kJsonOk);
    // In Windows-1252 the euro sign and the accented e are one byte each. Dump converts names and
    // values to UTF-8, so three and two bytes are expected here.
    EXPECT_EQ(Dump(document, &document.Root()), "euro=\xE2\x82\xAC 5, cafe=caf\xC3\xA9");
    ASSERT_EQ(document.LoadJsonFile(testing::FixturePath("maps/zero-byte-ends-text.json")), kJsonOk);
    EXPECT_EQ(Dump(document, &document.Root()), "a=1");
}

TEST(MarkupDocument, MalformedAndMissingFilesFailCleanly) {
    const std::pair<const char*, int> folders[] = {{"maps/invalid", kJsonInvalid},
                                                   {"maps/incomplete", kJsonIncomplete}};
    int files = 0;
    for (const auto& [folder, result] : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(testing::FixturePath(folder)))) {
            CMarkupDocument document;
            EXPECT_EQ(document.LoadJsonFile(FromUtf8(entry.path().string())), result) << entry.path();
            // A file that fails to load leaves the document as a failed ParseJson does: no
            // children and a root without a name.
            EXPECT_EQ(document.GetFirstChild(&document.Root()), nullptr) << entry.path();
            EXPECT_EQ(document.Root().Name(), u"") << entry.path();
            ++files;
        }
    }
    // An empty fixture folder would run none of the checks above, so the count makes sure that
    // some file was tried.
    EXPECT_GT(files, 0);
    CMarkupDocument document;
    // A path that cannot be read as a file gives the same code as malformed text, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(document.LoadJsonFile(testing::FixturePath("maps/missing.json")), kJsonInvalid);
    EXPECT_EQ(document.LoadJsonFile(testing::FixturePath("maps")), kJsonInvalid) << "a folder";
}

}  // namespace
}  // namespace tunedock
