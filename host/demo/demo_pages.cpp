/*
 * Builds the HTML of the demo site's pages from one table and the list of demo tracks. DemoPages
 * walks the table and, for each row, joins the navigation header to a main landmark filled by that
 * row's content function. Links between pages and sections are plain strings, so they hold only
 * while the file names in the table, the ids made by SectionId and the "top" id agree. Track texts
 * pass through EscapeText before they enter the markup, while the fixed texts are written as HTML
 * already.
 */
#include "host/demo/demo_pages.h"

#include <string>

#include "host/demo/demo_media.h"
#include "platform/media_types.h"

namespace tunedock::host {
namespace {

// Declared ahead because the table below stores their addresses, and their definitions come after
// it.
std::string HomeContent();
std::string AboutContent();
std::string LinksContent();

// One row per page. Navigation and DemoPages both read the table, so a new row gives a page and
// its link in every header; links inside the page texts are written by hand and need their own
// change.
struct SitePage {
    const char* fileName;
    const char* title;
    const char* navLabel;
    std::string (*main)();  // what its main landmark holds
};

// The site's pages in the order of its navigation.
constexpr SitePage kSitePages[] = {
    {"index.html", "Tunedock demo", "Home", HomeContent},
    {"about.html", "About the music", "About the music", AboutContent},
    {"links.html", "Links", "Links", LinksContent},
};

// One line of a page, ended as the rest of the page is.
std::string Line(const std::string& text) { return text + "\r\n"; }

// "01-morning-glue" -> "morning-glue": the id of the track's section.
std::string SectionId(const DemoTrack& track) { return track.fileStem.substr(track.fileStem.find('-') + 1); }

// Where the published demo keeps a track's file: the default rules' folder for MP3.
std::string PublishedAudio(const DemoTrack& track) {
    // With no known media type the folder stays empty and the link points beside the pages, as in
    // "01-morning-glue.mp3".
    const MediaType* mp3 = FindMediaType("track.mp3");
    std::string folder = mp3 ? std::string(mp3->subFolder) + "/" : "";
    return folder + track.fileStem + ".mp3";
}

// Kept at the top of the window while the page scrolls, so the site's links
// are always at hand.
constexpr const char* kHeaderStyle = "position: sticky; top: 0; padding: 0.5rem 2rem; background: #f3f3f6";
// What is scrolled to (a section's heading, the top) stays clear of the header.
constexpr const char* kSectionHeadingStyle = "scroll-margin-top: 4rem";

// The header for the page whose file name is current. That name must match a table row exactly, or
// no link is marked as the current page.
std::string Navigation(const std::string& current) {
    std::string html = Line("<header style=\"" + std::string(kHeaderStyle) + "\">") + Line("<nav aria-label=\"Site\">");
    html += "<p>";
    bool first = true;
    for (const SitePage& page : kSitePages) {
        // The separator goes before each link but the first, so none trails at the end.
        if (!first) html += " &middot; ";
        first = false;
        // current is a std::string, so this compares the text of the names and not two pointers.
        std::string mark = page.fileName == current ? " aria-current=\"page\"" : "";
        html += "<a href=\"" + std::string(page.fileName) + "\"" + mark + ">" + page.navLabel + "</a>";
    }
    return html + Line("</p>") + Line("</nav>") + Line("</header>");
}

std::string HomeContent() {
    std::string html = Line("<h1>Tunedock demo</h1>");
    html += Line(
        "<p>Press play on the bar at the bottom, then move around the site: the music keeps playing from "
        "page to page, and Back and Forward bring the earlier pages back.</p>");
    // Index 1 is the second track, "02-slow-tide", so the link becomes about.html#slow-tide, the
    // id that TrackSection gives its heading.
    html += Line("<p>Read <a href=\"about.html\">about the music</a>, jump straight to <a href=\"about.html#" +
                 SectionId(DemoTracks()[1]) + "\">" + EscapeText(DemoTracks()[1].title) +
                 "</a>, or try the <a href=\"links.html\">page of links</a>.</p>");
    return html;
}

// A track's section of the page about the music.
std::string TrackSection(const DemoTrack& track) {
    std::string html;
    const std::string title = EscapeText(track.title);
    const std::string artist = EscapeText(track.artist);
    const std::string genre = EscapeText(track.genre);
    // The section takes its accessible name from the h2 below, so both must use the same id.
    html += Line("<section aria-labelledby=\"" + SectionId(track) + "\">");
    html += Line("<h2 id=\"" + SectionId(track) + "\" style=\"" + kSectionHeadingStyle + "\">" + title + "</h2>");
    html += Line("<p>" + title + " is by " + artist + ", a tune in the " + genre +
                 " vein: sixteen beats of plucked notes over a soft bass, short enough to hear whole between "
                 "two clicks and long enough to notice when it stops. Move to another page while it plays and "
                 "listen for the cut that never comes.</p>");
    html += Line(
        "<p>Its cover is a gradient with rings of light around a dark hole, drawn pixel by pixel so "
        "that every run of the demo makes the same picture. The playlist on the bar shows it beside the "
        "title; the system's media controls show it too.</p>");
    html += Line(
        "<p>The same player sits on every page of this site, under the same element id and with the "
        "same playlist, so the page around it can change while it stays where it is.</p>");
    // Goes to the main element that DemoPages opens with id "top".
    html += Line("<p><a href=\"#top\">Back to the top</a></p>");
    html += Line("</section>");
    return html;
}

std::string AboutContent() {
    std::string html = Line("<h1>About the music</h1>");
    html += Line(
        "<p>Five short melodies, written for this demo and made on the spot as MP3 files, each with a cover "
        "drawn like a record. They are here to be played while you read.</p>");
    // This list and the sections after it loop over the same tracks, so each entry has its target
    // and the order matches.
    html += Line("<nav aria-label=\"Tracks\">") + Line("<ul>");
    for (const DemoTrack& track : DemoTracks())
        html += Line("<li><a href=\"#" + SectionId(track) + "\">" + EscapeText(track.title) + "</a></li>");
    html += Line("</ul>") + Line("</nav>");
    for (const DemoTrack& track : DemoTracks()) html += TrackSection(track);
    return html;
}

std::string LinksContent() {
    const DemoTrack& first = DemoTracks()[0];
    std::string html = Line("<h1>Links</h1>");
    html += Line("<ul>");
    // Each item is a different kind of link: within the site, to a section of another page, to
    // another site, a download, and a new tab.
    html += Line("<li><a href=\"index.html\">Back home</a></li>");
    html += Line("<li><a href=\"about.html#" + SectionId(DemoTracks()[2]) + "\">About " +
                 EscapeText(DemoTracks()[2].title) + "</a></li>");
    html += Line("<li><a href=\"https://example.org/\">An example site, elsewhere on the web</a></li>");
    // The address is relative to the page's own folder, so the audio folder must sit beside
    // links.html.
    html += Line("<li><a href=\"" + PublishedAudio(first) + "\" download>Download " + EscapeText(first.title) +
                 " (MP3)</a></li>");
    // noopener keeps the new tab from getting a handle on the window that holds the player.
    html +=
        Line("<li><a href=\"about.html\" target=\"_blank\" rel=\"noopener\">About the music, in a new tab</a></li>");
    html += Line("</ul>");
    return html;
}

}  // namespace

std::vector<PageOptions> DemoPages() {
    std::vector<PageOptions> pages;
    for (const SitePage& site : kSitePages) {
        // Fields not set here, the element id among them, keep their PageOptions defaults, so the
        // pages share one id.
        PageOptions page;
        page.title = site.title;
        page.fileName = site.fileName;
        // The header stays outside main, so "#top" leads to the content and not to the navigation.
        page.content = Navigation(site.fileName) +
                       Line("<main id=\"top\" style=\"" + std::string(kSectionHeadingStyle) + "\">") + site.main() +
                       Line("</main>");
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace tunedock::host
