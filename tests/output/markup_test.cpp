// The player's markup: fixed lines, escaped labels, track data spans and the
// addresses of local media.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/files.h"

namespace {

using ::testing::HasSubstr;
using tunedock::testing::ReadFixtureText;

// Returns the lines without their CR LF. A tail without an ending is not returned but fails the
// check below, since start then stops short of the text's size; empty text passes and gives no
// lines.
std::vector<std::u16string> Lines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
    return lines;
}

// The golden markup names the default sample host; the build may name another.
std::u16string GoldenMarkup() {
    std::u16string text = ReadFixtureText("output/default-markup.html");
    const std::u16string fixtureHost = u"media.example.com";
    const std::u16string buildHost = tunedock::FromAscii(TUNEDOCK_SAMPLE_MEDIA_HOST);
    // Each search goes on behind the inserted name, so a build host that contains the fixture host
    // is not replaced again without end.
    for (std::size_t at = 0; (at = text.find(fixtureHost, at)) != std::u16string::npos; at += buildHost.size())
        text.replace(at, fixtureHost.size(), buildHost);
    return text;
}

bool IsTrackSpan(const std::u16string& line) { return line.find(u"track-row-data") != std::u16string::npos; }

// Values are passed in already escaped and encoded, and the line has no CR LF because Lines strips
// it.
std::u16string TrackSpan(const char16_t* url, const char16_t* title, const char16_t* artist, const char16_t* genre,
                         const char16_t* cover) {
    return u"    <span class=\"track-row-data\" data-url=\"" + std::u16string(url) + u"\" data-title=\"" + title +
           u"\" data-artist=\"" + artist + u"\" data-genre=\"" + genre + u"\" data-cover=\"" + cover + u"\"></span>";
}

TEST(Markup, DefaultSettingsGiveTheGoldenMarkupEveryTime) {
    CArdvaneExtension p;
    std::u16string golden = GoldenMarkup();
    // Three calls on one player must agree, so building the markup may not leave anything behind
    // that alters the next result.
    EXPECT_EQ(p.GetHtml(u""), golden);
    EXPECT_EQ(p.GetHtml(nullptr), golden) << "the host's argument makes no difference";
    EXPECT_EQ(p.GetHtml(u"anything"), golden);
}

TEST(Markup, AnEmptyPlaylistLeavesTheRestUnchanged) {
    CArdvaneExtension p;
    p.m_arrTracks.clear();
    std::vector<std::u16string> expected = Lines(GoldenMarkup());
    // The expectation is the golden text minus its track spans. The hidden container stays,
    // opening at index 55 and closing at 56 with nothing between.
    std::erase_if(expected, IsTrackSpan);
    std::vector<std::u16string> lines = Lines(p.GetHtml(u""));
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[55], u"  <div style=\"display:none\">");
    EXPECT_EQ(lines[56], u"  </div>");
}

TEST(Markup, TrackDataSpans) {
    struct Case {
        const char16_t* track;
        std::u16string span;
    };
    // A track line is file, title, artist, cover and genre, split at bars; further fields are
    // dropped and an empty genre becomes Music. For C:\Music\My Song.MP3 the folders go, the type
    // matches the mp3 rule regardless of case, and the rule's folder is written in lower case:
    // ../site/media/My%20Song.MP3. The ogg file has no rule and sits directly in the shared
    // folder. The path with http: in the middle stays whole, like a web address.
    const Case cases[] = {
        {u"Song.mp3", TrackSpan(u"../site/media/Song.mp3", u"", u"", u"Music", u"")},
        {u"HTTPS://Host/A.mp3|T|A|http://host/c.jpg|Rock",
         TrackSpan(u"HTTPS://Host/A.mp3", u"T", u"A", u"Rock", u"http://host/c.jpg")},
        {u"/data/http:cache/a.mp3", TrackSpan(u"/data/http:cache/a.mp3", u"", u"", u"Music", u"")},
        {u"C:\\Music\\My Song.MP3|||C:\\Covers\\Front Cover.jpg|",
         TrackSpan(u"../site/media/My%20Song.MP3", u"", u"", u"Music", u"../site/images/Front%20Cover.jpg")},
        {u"music/live/set.ogg|Set", TrackSpan(u"../site/set.ogg", u"Set", u"", u"Music", u"")},
        {u"|Untitled", TrackSpan(u"../site/", u"Untitled", u"", u"Music", u"")},
        {u"/m/a.mp3|Say \"hi\"|Rock & <Roll>|/c/b.jpg|It's|ignored|too",
         TrackSpan(u"../site/media/a.mp3", u"Say &quot;hi&quot;", u"Rock &amp; &lt;Roll&gt;", u"It&#39;s",
                   u"../site/images/b.jpg")},
        {u"/m/R&B <1>.mp3", TrackSpan(u"../site/media/R&amp;B%20%3C1%3E.mp3", u"", u"", u"Music", u"")},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        // Each rule is a file type and a folder, joined by a bar.
        StringArray rules = {u"mp3|Media", u"JPG|images"};
        p.SetPublishFolders(rules);
        p.SetSharedFolder(u"../site/");
        p.m_arrTracks = {c.track};
        std::vector<std::u16string> spans = Lines(p.GetHtml(u""));
        // Drops the fixed lines, so a case fails on its track span alone.
        std::erase_if(spans, [](const std::u16string& line) { return !IsTrackSpan(line); });
        EXPECT_EQ(spans, std::vector<std::u16string>{c.span}) << tunedock::ToUtf8(c.track);
    }
}

TEST(Markup, TheSharedFolderIsEscapedWithTheAddressAndTracksKeepTheirOrder) {
    CArdvaneExtension p;
    // No publish rule is set here, so the file name follows the shared folder directly.
    p.SetSharedFolder(u"a&b/");
    p.m_arrTracks = {u"one.mp3|1", u"two.mp3|2"};
    std::vector<std::u16string> spans = Lines(p.GetHtml(u""));
    std::erase_if(spans, [](const std::u16string& line) { return !IsTrackSpan(line); });
    EXPECT_EQ(spans, (std::vector<std::u16string>{TrackSpan(u"a&amp;b/one.mp3", u"1", u"", u"Music", u""),
                                                  TrackSpan(u"a&amp;b/two.mp3", u"2", u"", u"Music", u"")}));
}

TEST(Markup, LabelsAreEscapedWhereTheyStand) {
    CArdvaneExtension p;
    p.m_strPlaylistLabel = u"Tracks & <More>";
    p.m_strSearchLabel = u"Find \"it\"";
    p.m_strShowPlaylistLabel = u"Show 'em";
    p.m_strHidePlaylistLabel = u"<hide>";
    p.m_strShuffleLabel = u"";
    // Labels are plain text, so an entity typed into one is shown as typed: its ampersand is
    // escaped once more.
    p.m_strLoopLabel = u"A&amp;B";
    std::string html = tunedock::ToUtf8(p.GetHtml(u""));
    EXPECT_THAT(
        html,
        HasSubstr("\r\n      <h2 class=\"playlist-title\" id=\"$ID$-heading\">Tracks &amp; &lt;More&gt;</h2>\r\n"));
    EXPECT_THAT(
        html,
        HasSubstr(
            " placeholder=\"Find &quot;it&quot;\" aria-label=\"Find &quot;it&quot;\" autocomplete=\"off\" />\r\n"));
    // The show and hide labels appear twice each, in the button's data attributes and in its two
    // spans, and both places need escaping.
    EXPECT_THAT(html, HasSubstr("data-show=\"Show &#39;em\" data-hide=\"&lt;hide&gt;\"><svg"));
    EXPECT_THAT(
        html, HasSubstr("<span class=\"label-text\">Show &#39;em</span><span class=\"label-alt\" aria-hidden=\"true\">"
                        "&lt;hide&gt;</span></span></button>\r\n"));
    EXPECT_THAT(html, HasSubstr("id=\"shuffleBtn\" aria-pressed=\"false\">"));
    // An empty label still leaves its span in place.
    EXPECT_THAT(html, HasSubstr("<span class=\"label-text\"></span></span></button>\r\n"));
    EXPECT_THAT(html, HasSubstr("<span class=\"label-text\">A&amp;amp;B</span></span></button>\r\n"));
}

// The shell carries each visitor switch only when it is off, so players
// with the default settings keep their markup.
TEST(Markup, TheVisitorSwitchesReachTheShellOnlyWhenOff) {
    struct Switch {
        const char16_t* key;
        std::string attribute;
    };
    // The order matters to the last check, which expects remember before persist.
    const Switch switches[] = {{u"tunedock.remember", " data-remember=\"0\""},
                               {u"tunedock.persist", " data-persist=\"0\""}};
    struct Case {
        const char16_t* stored;  // null: no entry
        bool off;
    };
    // Of these entries only the exact text 0 turns a switch off; empty text, 00 and a missing
    // entry leave it on.
    const Case cases[] = {{nullptr, false}, {u"1", false}, {u"0", true}, {u"", false}, {u"00", false}};
    // Stops before the closing bracket, so an attribute can be joined on and the length gives the
    // place where it must begin.
    const std::string opening = "<div id=\"$ID$\" role=\"region\" aria-labelledby=\"$ID$-heading\"";
    for (const Switch& turned : switches) {
        for (const Case& c : cases) {
            // A new player for each case keeps a stored 0 from reaching the next one.
            CArdvaneExtension p;
            if (c.stored) p.m_mapBreakpoints[turned.key] = c.stored;
            std::string html = tunedock::ToUtf8(p.GetHtml(u""));
            EXPECT_TRUE(html.starts_with(opening + (c.off ? turned.attribute : "") + ">\r\n"))
                << tunedock::ToUtf8(turned.key) << " " << (c.stored ? tunedock::ToUtf8(c.stored) : "none");
            // When off, the first occurrence is right behind the opening attributes; otherwise the
            // attribute appears nowhere in the markup.
            EXPECT_EQ(html.find(turned.attribute), c.off ? opening.size() : std::string::npos);
        }
    }
    CArdvaneExtension both;
    for (const Switch& turned : switches) both.m_mapBreakpoints[turned.key] = u"0";
    EXPECT_TRUE(tunedock::ToUtf8(both.GetHtml(u""))
                    .starts_with(opening + switches[0].attribute + switches[1].attribute + ">\r\n"));
}

TEST(Markup, IconNamesWithoutAPathGiveAnEmptyPath) {
    CArdvaneExtension p;
    // The empty name and the name star end the same way: the button keeps its svg, with an empty
    // path.
    p.m_strPrevIcon = u"";
    p.m_strNextIcon = u"star";
    std::string html = tunedock::ToUtf8(p.GetHtml(u""));
    EXPECT_THAT(html, HasSubstr("aria-label=\"Previous\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
                                "viewBox=\"0 0 1024 1024\"><path d=\"\"/></svg></button>\r\n"));
    EXPECT_THAT(html, HasSubstr("aria-label=\"Next\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
                                "viewBox=\"0 0 1024 1024\"><path d=\"\"/></svg></button>\r\n"));
}

}  // namespace
