// The tokenizer's leniencies and strictnesses, its tokens, and brackets
// nested a million deep.
#include "icons/json_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace tunedock {
namespace {

int Tokenize(std::u16string_view text) {
    std::vector<CJsonToken> tokens;
    return TokenizeJson(text, tokens);
}

std::size_t TokenCount(std::u16string_view text) {
    std::vector<CJsonToken> tokens;
    TokenizeJson(text, tokens);
    return tokens.size();
}

TEST(JsonTokenizer, TokensPointIntoTheTextWithTheirParents) {
    std::vector<CJsonToken> tokens;
    ASSERT_EQ(TokenizeJson(u"{\"a\":[1,\"b\"]}", tokens), kJsonOk);
    auto fields = [](const CJsonToken& t) { return std::vector<int>{t.type, t.start, t.end, t.size, t.parent}; };
    const std::vector<std::vector<int>> expected = {
        {kJsonObject, 0, 13, 1, -1},  // one member
        {kJsonString, 2, 3, 1, 0},    // the key: its value counts as its one sub-token
        {kJsonArray, 5, 12, 2, 1},    // the value's parent is the key
        {kJsonPrimitive, 6, 7, 0, 2}, {kJsonString, 9, 10, 0, 2},
    };
    ASSERT_EQ(tokens.size(), expected.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(fields(tokens[i]), expected[i]) << "token " << i;
}

TEST(JsonTokenizer, ResultsOfLenientAndStrictRules) {
    struct Case {
        std::u16string text;
        int result;
        std::size_t tokens;  // made, when the text is valid
    };
    const Case cases[] = {
        {u"", kJsonOk, 0},
        {u" \t\r\n// only a comment", kJsonOk, 0},
        {u"{\"a\":1} / what follows a slash is a comment {", kJsonOk, 3},
        {u"// comment\n{}", kJsonOk, 1},
        {u"\"never closed", kJsonOk, 0},
        {u"\"ends in a backslash\\", kJsonOk, 0},
        {u"\"\\u12", kJsonOk, 0},  // the text ends inside the escape: the string is dropped
        {u"{\"a\":\"never closed", kJsonIncomplete, 0},
        {u"{", kJsonIncomplete, 0},
        {u"[[]", kJsonIncomplete, 0},
        {u"{}}", kJsonInvalid, 0},
        {u"}", kJsonInvalid, 0},
        {u"[}", kJsonInvalid, 0},
        {u"{]", kJsonInvalid, 0},
        {u"[1]]", kJsonInvalid, 0},
        {u"[] [] :]", kJsonOk, 2},  // a closed top-level bracket of the same kind with a current token
        {u"\"a\\qb\"", kJsonInvalid, 0},
        {u"\"\\u12G4\"", kJsonInvalid, 0},
        {u"\"\\u12\"", kJsonInvalid, 0},  // the quote is not a hexadecimal digit
        {u"\"\\\"\\/\\\\\\b\\f\\n\\r\\t\\u00e9\\uABCD\"", kJsonOk, 1},
        {u"1\u000B2", kJsonInvalid, 0},
        {u"caf\u00E9", kJsonInvalid, 0},
        {u"\uFEFF{}", kJsonInvalid, 0},  // a byte order mark starts a primitive
        {u"a:\"b[{", kJsonOk, 1},        // quotes, colons and opening brackets belong to a primitive
        {u"1,2 3\t4\r5\n6", kJsonOk, 6},
        {std::u16string(u"[1]\0]", 5), kJsonOk, 2},  // the text ends at its first zero character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokenize(c.text), c.result) << ToUtf8(c.text);
        if (c.result == kJsonOk) {
            EXPECT_EQ(TokenCount(c.text), c.tokens) << ToUtf8(c.text);
        }
    }
}

TEST(JsonTokenizer, PrimitiveStopsBeforeItsDelimiter) {
    std::vector<CJsonToken> tokens;
    ASSERT_EQ(TokenizeJson(u"[true,-1.5e3]", tokens), kJsonOk);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].start, 1);
    EXPECT_EQ(tokens[1].end, 5);
    EXPECT_EQ(tokens[2].end, 12);
    EXPECT_EQ(tokens[0].end, 13) << "the bracket right after a primitive still closes the array";
}

TEST(JsonTokenizer, MillionLevelsCloseInLinearTime) {
    constexpr std::size_t kLevels = 1000000;
    std::u16string closed = std::u16string(kLevels, u'[') + std::u16string(kLevels, u']');
    std::vector<CJsonToken> tokens;
    ASSERT_EQ(TokenizeJson(closed, tokens), kJsonOk);
    EXPECT_EQ(tokens.size(), kLevels);
    EXPECT_EQ(tokens.front().end, static_cast<std::int32_t>(closed.size()));

    EXPECT_EQ(TokenizeJson(std::u16string(kLevels, u'['), tokens), kJsonIncomplete);
    EXPECT_EQ(TokenizeJson(closed + u"]", tokens), kJsonInvalid);
    // Every closing bracket walks up from the same innermost primitive.
    std::u16string objects;
    for (std::size_t i = 0; i < kLevels; ++i) objects += u"{\"k\":";
    objects += u"1" + std::u16string(kLevels, u'}');
    EXPECT_EQ(TokenizeJson(objects, tokens), kJsonOk);
}

}  // namespace
}  // namespace tunedock
