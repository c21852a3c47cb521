// The fast track-row writer against the plain one, over hostile tracks,
// shared folders and rules: the bytes must be the same for every input.
#include "output/track_rows.h"

#include <gtest/gtest.h>

#include "output/html_escape.h"
#include "platform/text.h"
#include "tests/output/plain_track_rows.h"

namespace {

using tunedock::testing::PlainEscapeHtml;
using tunedock::testing::PlainTrackRows;
using namespace std::string_literals;

// Characters that are escaped, that split or classify, that sit at the edges
// of lookup tables, and lone and paired surrogates.
const std::u16string kAwkward[] = {
    u"&",      u"\"",     u"'",
    u"<",      u">",      u"|",
    u":",      u"/",      u"\\",
    u".",      u" ",      std::u16string(1, u'\0'),
    u"\x7f",   u"\x80",   u"\xff",
    u"\x100",  u"\x3c26", u"\x263c",
    u"\xd83c", u"\xdfb5", u"\xd83c\xdfb5",
    u"\xffff",
};

std::string Describe(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        out += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(int{c});
    return out;
}

TEST(EscapeHtmlFast, MatchesThePlainEscaperWithAnyCharacterAtAnyOffset) {
    // Each entry is tried at 861 places, all offsets in lengths 0 to 40, so a writer that works in
    // blocks would meet it at the start, inside and at the end of one.
    for (const std::u16string& awkward : kAwkward)
        for (std::size_t length = 0; length <= 40; ++length)
            for (std::size_t at = 0; at <= length; ++at) {
                // At offset 2 of length 5 the ampersand gives aa&bbb&, which escapes to 2 + 5 + 3
                // + 5 = 15 characters.
                std::u16string text = std::u16string(at, u'a') + awkward + std::u16string(length - at, u'b');
                text += awkward;  // a second one in the tail
                std::u16string expected = PlainEscapeHtml(text);
                // EscapedHtmlSize has to give the exact length, not an upper bound.
                ASSERT_EQ(tunedock::EscapedHtmlSize(text), expected.size()) << Describe(text);
                ASSERT_EQ(tunedock::EscapeHtml(text), expected) << Describe(text);
            }
    // 300 characters grow to 1250, as each group of six becomes 25, with hardly a plain run
    // between the replacements.
    std::u16string dense;
    for (int i = 0; i < 50; ++i) dense += u"&\"'<>x";
    EXPECT_EQ(tunedock::EscapeHtml(dense), PlainEscapeHtml(dense));
}

// Lines with too few, empty and surplus fields, http: at the start, inside and in mixed case,
// names with odd dots, and lone surrogates. The s suffix keeps the NULs: without it the string
// would end at the first one.
const StringArray kTracks = {
    u"",
    u"|",
    u"||||",
    u"|||||||",
    u"Song.mp3",
    u"|Untitled",
    u"a.mp3|t|a|c.jpg|g|extra|more",
    u"C:\\Music\\My Song.MP3|||C:\\Covers\\Front Cover.JPG|",
    u"music/live/set.ogg|Set||covers/a.Jpg",
    u"/m/R&B <1>.mp3|Say \"hi\" & 'bye'|<Band> & Co|/c/it's.jpg|Rock & <Roll>",
    u"http://host/a.mp3|t|a|HTTPS://HOST/c.jpg",
    u"hTtPs://Host/&a=\"1\"<2>.mp3|t",
    u"/data/http:cache/a.mp3|||/x/https:y.jpg",
    u"/data/http/cache.mp3|||/x/ftp:y.jpg",
    u"xhttp:|||https:",
    u"http|||:http",
    u"a.b:c|||:.mp3",
    u"folder/|||folder\\",
    u"..|||.",
    u".mp3|||a.",
    u"/a/b.tar.mp3|||/a/b.MP3.jpg",
    u"/a/\xd83c\xdfb5.mp3|\xd83c\xdfb5 \xd83c|\xdfb5|/a/\xdfb5.jpg|\x263c",
    u"/a/nul\0.mp3|t\0t|a|c|g\0"s,  // NULs inside and at the end
    (u"/long/path/with/many/folders/and/a/file/name/that/runs/past/several/blocks & more <here>.mp3|"
     u"A title that also runs past several blocks, with \"quotes\" & <angles> near the end>|"
     u"An artist &&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&|/covers/\"cover\".jpg|''''''''''''''''"),
};

// Prefixes with characters that matter elsewhere: escaped ones, the field bar and a web address.
const std::u16string kSharedFolders[] = {u"", u"../shared/", u"a&b/<\"c\">/", u"x|y:z/", u"http://cdn/"};

// Among them are repeated types in different case, rules without a bar or a folder, folders that
// need escaping and a type with a dot in it.
const StringArray kRuleSets[] = {
    {},
    {u"mp3|media", u"jpg|images"},
    {u"MP3|Media", u"Jpg|IMAGES", u"mp3|later&wins"},
    {u"mp3|", u"mp3"},
    {u"mp3|media", u"mp3|"},
    {u"|empty", u"tar.mp3|dots", u"jpg|a|b", u"mp3|\"q\"<s>", u"b:c|colon"},
    {u"\xd83c\xdfb5|music"},
    {u"mp3|inside", u"mp3|../out", u"jpg|/abs", u"jpg|a\\..\\b"},  // rules leading out count as absent
};

TEST(TrackRows, MatchThePlainWriterForEveryTrackFolderAndRule) {
    for (const std::u16string& shared : kSharedFolders)
        for (const StringArray& rules : kRuleSets) {
            // The starting text shows that rows are appended and what was there is kept.
            std::u16string html = u"kept\r\n";
            tunedock::AppendTrackRows(html, kTracks, shared, rules);
            std::u16string expected = u"kept\r\n" + PlainTrackRows(kTracks, shared, rules);
            // front may not be called on an empty list, hence the test for none; the message names
            // just the first rule of the set.
            ASSERT_EQ(html, expected) << "shared folder " << Describe(shared) << ", rules "
                                      << (rules.empty() ? std::string("none") : Describe(rules.front()));
        }
}

// pattern with every '*' replaced by text.
std::u16string WithEvery(std::u16string_view pattern, const std::u16string& text) {
    std::u16string out;
    for (char16_t c : pattern) {
        if (c == u'*')
            out += text;
        else
            out += c;
    }
    return out;
}

TEST(TrackRows, EveryTrackWithEveryAwkwardCharacterInEveryField) {
    StringArray tracks;
    for (const std::u16string& c : kAwkward) {
        // When the character is a bar it splits the line and shifts the fields, and both writers
        // must still agree. The second pattern puts the character around http: and https:.
        tracks.push_back(WithEvery(u"/dir*/file*.mp3|title*|artist*|/img*/c*.jpg|genre*", c));
        tracks.push_back(WithEvery(u"*http:*|*|*|*https:*|*", c));
    }
    StringArray rules = {u"mp3|media", u"jpg|images"};
    std::u16string html;
    tunedock::AppendTrackRows(html, tracks, u"../s&s/", rules);
    EXPECT_EQ(html, PlainTrackRows(tracks, u"../s&s/", rules));
}

// Every name a file system takes reaches its own file: the address is
// percent-encoded, then escaped for the attribute.
TEST(TrackRows, AddressesArePercentEncodedBeforeTheyAreEscaped) {
    struct Case {
        std::u16string_view file;
        std::u16string_view address;
    };
    // The percent sign itself is encoded, so pct%41 becomes pct%2541 and does not decode to pctA.
    // The ampersand passes the encoding and is then written as an entity. É becomes its two UTF-8
    // bytes, C3 89, and the web address keeps even its space.
    const Case cases[] = {
        {u"/m/hash#1.mp3", u"media/hash%231.mp3"},
        {u"/m/query?x=1.mp3", u"media/query%3Fx=1.mp3"},
        {u"/m/100%.mp3", u"media/100%25.mp3"},
        {u"/m/pct%41.mp3", u"media/pct%2541.mp3"},
        {u"/m/ lead.mp3", u"media/%20lead.mp3"},
        {u"/m/trail.mp3 ", u"media/trail.mp3%20"},  // the spaces that end a name are not part of its type
        {u"/m/tab\t.mp3", u"media/tab%09.mp3"},
        {u"/m/line\n.mp3", u"media/line%0A.mp3"},
        {u"/m/R&B 'live'.mp3", u"media/R&amp;B%20&#39;live&#39;.mp3"},
        {u"/m/\u00c9t\u00e9.mp3", u"media/%C3%89t%C3%A9.mp3"},
        {u"https://host/a b.mp3", u"https://host/a b.mp3"},
    };
    StringArray rules = {u"mp3|media"};
    for (const Case& c : cases) {
        std::u16string html;
        tunedock::AppendTrackRows(html, {std::u16string(c.file)}, u"", rules);
        // The quotes are part of the search, so the whole attribute value has to match.
        EXPECT_NE(html.find(u"data-url=\"" + std::u16string(c.address) + u"\""), std::u16string::npos)
            << tunedock::ToUtf8(html);
    }
    std::u16string html;
    // The folder My Images is lowered and encoded to my%20images, and # becomes %23, as it would
    // otherwise start a fragment.
    tunedock::AppendTrackRows(html, {u"a.mp3|||/c/my cover#2.jpg"}, u"../shared files/", {u"jpg|My Images"});
    EXPECT_NE(html.find(u"data-cover=\"../shared files/my%20images/my%20cover%232.jpg\""), std::u16string::npos)
        << "the host's shared prefix is an address already and stays as it is";
}

TEST(TrackRows, TheMarkupLeavesThePlayersRulesAsTheyWere) {
    CArdvaneExtension p;
    StringArray rules = {u"MP3|Media"};
    p.SetPublishFolders(rules);
    p.m_arrTracks = {u"a.mp3"};
    std::u16string html = p.GetHtml(u"");
    EXPECT_NE(html.find(u"data-url=\"media/a.mp3\""), std::u16string::npos);
    // The address used media in lower case, yet the stored rule must still read MP3|Media.
    EXPECT_EQ(p.m_arrPublishFolders, rules);
}

}  // namespace
