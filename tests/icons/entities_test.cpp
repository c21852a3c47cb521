// Character references in map values.
#include "icons/entities.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace tunedock {
namespace {

TEST(Entities, DecodesNamedAndDecimalReferences) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"&lt;b&gt;", u"<b>"},
        {u"&AMP;&Quot;&apos;&nbsp;", u"&\"' "},
        {u"&#65;", u"A"},
        {u"&#66;&#67;", u"BC"},
        {u"R&D", u"R&D"},
        {u"&amp", u"&amp"},  // no semicolon: not a reference
        {u"a&", u"a&"},
        {u"&#x41;", u""},  // no decimal number: nothing, up to the semicolon
        {u"&#;x", u"x"},
        {u"&#65 no semicolon follows", u"A"},
        {u"&#65;rest;more", u"Arest;more"},
        {u"&# +66;", u"B"},             // read as "%lu" reads: white space and a sign first
        {u"&#65601;", u"A"},            // 0x10041 cut to 16 bits
        {u"&#-1;", u"\uFFFF"},          // negated modulo 2^32
        {u"&#4294967361;", u"\uFFFF"},  // beyond 32 bits: the largest value
        {u"", u""},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeEntities(text), decoded) << ToUtf8(text);
}

}  // namespace
}  // namespace tunedock
