/*
 * Checks how a relative path becomes a URL path: slashes stay as separators, and other characters
 * not allowed in a segment become percent escapes of their UTF-8 bytes. An overload takes storage
 * for the text it has to change.
 */
#include "platform/url_path.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(UrlPath, EachSegmentIsPercentEncodedAndOrdinaryNamesStay) {
    struct Case {
        std::u16string_view path;
        std::u16string_view address;
    };
    const Case cases[] = {
        {u"media/Song-1_a.b~c.mp3", u"media/Song-1_a.b~c.mp3"},
        {u"", u""},
        {u"!$&'()*+,;=.mp3", u"!$&'()*+,;=.mp3"},
        {u"hash#1.mp3", u"hash%231.mp3"},
        {u"query?x=1.mp3", u"query%3Fx=1.mp3"},
        {u"100%.mp3", u"100%25.mp3"},
        {u"pct%41.mp3", u"pct%2541.mp3"},
        {u" lead and trail .mp3 ", u"%20lead%20and%20trail%20.mp3%20"},
        {u"tab\there.mp3", u"tab%09here.mp3"},
        {u"line\nbreak.mp3", u"line%0Abreak.mp3"},
        {u"a:b@c.mp3", u"a%3Ab%40c.mp3"},
        {u"back\\slash\"<>`{}|^[].mp3", u"back%5Cslash%22%3C%3E%60%7B%7D%7C%5E%5B%5D.mp3"},
        {u"Caf\u00e9 \u6771\u4eac.mp3", u"Caf%C3%A9%20%E6%9D%B1%E4%BA%AC.mp3"},
        {u"\U0001F3B5.mp3", u"%F0%9F%8E%B5.mp3"},
        {u"my media/x y/z.mp3", u"my%20media/x%20y/z.mp3"},
        {u"\x7f.mp3", u"%7F.mp3"},
    };
    for (const Case& c : cases) EXPECT_EQ(tunedock::EncodeUrlPath(c.path), c.address) << tunedock::ToUtf8(c.path);
}

TEST(UrlPath, AnOrdinaryNameIsAnsweredWithoutACopy) {
    std::u16string storage;
    const std::u16string_view name = u"media/song.mp3";
    // Comparing pointers shows that the answer views the caller's text; equal contents would not.
    EXPECT_EQ(tunedock::EncodeUrlPath(name, storage).data(), name.data());
    EXPECT_EQ(tunedock::EncodeUrlPath(u"a b", storage), u"a%20b");
    EXPECT_EQ(storage, u"a%20b");
}

}  // namespace
