// The player's markup: the playlist panel, the player bar, the audio element
// and one hidden data span per track, which the player script reads at load.
// Ids, classes and attributes here are what the script and the stylesheet use.
#include <tunedock/extension.h>

#include "core/settings_table.h"
#include "core/sub_folders.h"
#include "core/text_lines.h"
#include "icons/player_icons.h"
#include "output/html_escape.h"
#include "output/player_output.h"
#include "output/track_rows.h"

namespace {

using tunedock::AppendLine;
using tunedock::EscapeHtml;

// Stops inside the open d attribute: the caller must follow it with bare path data and then the
// closing quote, path end and svg end. Path data is read on a 1024-unit grid, and no width or
// height is set here.
constexpr std::u16string_view kLargeIconOpening =
    u"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\"><path d=\"";
// Also stops inside the d attribute, but on a 24-unit grid drawn at 14 pixels. kSmallIconClosing
// ends what this opens.
constexpr std::u16string_view kSmallIconOpening =
    u"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"14\" height=\"14\" "
    u"fill=\"currentColor\"><path d=\"";
// Ends the icon and opens two nested spans, so the button's label must come next and
// kSmallLabelClosing after it.
constexpr std::u16string_view kSmallIconClosing = u"\"/></svg><span class=\"label-box\"><span class=\"label-text\">";
// Closes the two spans left open by kSmallIconClosing and then the button itself; using one
// without the other unbalances the markup.
constexpr std::u16string_view kSmallLabelClosing = u"</span></span></button>";
constexpr std::u16string_view kPlaylistGlyphPath =
    u"M15 6H3v2h12V6zm0 4H3v2h12v-2zM3 16h8v-2H3v2zM17 6v8.18c-.31-.11-.65-.18-1-.18-1.66 0-3 1.34-3 3s1.34 3 3 3 "
    u"3-1.34 "
    u"3-3V8h3V6h-5z";
constexpr std::u16string_view kShuffleGlyphPath =
    u"M10.59 9.17L5.41 4 4 5.41l5.17 5.17 1.42-1.41zM14.5 4l2.04 2.04L4 18.59 5.41 20 17.96 7.46 20 9.5V4h-5.5zm.33 "
    u"9.41l-1.41 1.41 3.13 3.13L14.5 20H20v-5.5l-2.04 2.04-3.13-3.13z";
constexpr std::u16string_view kLoopGlyphPath = u"M7 7h10v3l4-4-4-4v3H5v6h2V7zm10 10H7v-3l-4 4 4 4v-3h12v-6h-2v4z";
// The volume and mute icons sit in the same button, told apart by their class, so the two class
// names must stay different.
constexpr std::u16string_view kVolumeGlyphOpening =
    u"<svg class=\"icon-vol\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"18\" height=\"18\" "
    u"fill=\"currentColor\"><path d=\"";
constexpr std::u16string_view kVolumeGlyphPath =
    u"M3 9v6h4l5 5V4L7 9H3zm13.5 3c0-1.77-1.02-3.29-2.5-4.03v8.05c1.48-.73 2.5-2.25 2.5-4.02zM14 3.23v2.06c2.89.86 5 "
    u"3.54 5 6.71s-2.11 5.85-5 6.71v2.06c4.01-.91 7-4.49 7-8.77s-2.99-7.86-7-8.77z";
constexpr std::u16string_view kMuteGlyphOpening =
    u"<svg class=\"icon-mute\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"18\" height=\"18\" "
    u"fill=\"currentColor\"><path d=\"";
constexpr std::u16string_view kMuteGlyphPath =
    u"M16.5 12c0-1.77-1.02-3.29-2.5-4.03v2.21l2.45 2.45c.03-.2.05-.41.05-.63zm2.5 0c0 .94-.2 1.82-.54 2.64l1.51 "
    u"1.51C20.63 14.91 21 13.5 21 12c0-4.28-2.99-7.86-7-8.77v2.06c2.89.86 5 3.54 5 6.71zM4.27 3L3 4.27 7.73 9H3v6h4l5 "
    u"5v-6.73l4.25 4.25c-.67.52-1.42.93-2.25 1.18v2.06c1.38-.31 2.63-.95 3.69-1.81L19.73 21 21 19.73l-9-9L4.27 "
    u"3zM12 4L9.91 6.09 12 8.18V4z";
// Complete with its own svg end, unlike the openings above, so nothing needs to follow it.
constexpr std::u16string_view kMoreGlyph =
    u"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path d=\"M6 10a2 2 0 1 0 0 4 2 2 0 0 0 0-4zm6 "
    u"0a2 2 0 1 0 0 4 2 2 0 0 0 0-4zm6 0a2 2 0 1 0 0 4 2 2 0 0 0 0-4z\"/></svg>";
// Written twice by AppendNowPlaying, which makes ten bars in two lines.
constexpr std::u16string_view kFiveEqualiserBars = u"<span></span><span></span><span></span><span></span><span></span>";

// The player is one landmark, named by its playlist heading. The remember
// and keep-playing switches are written only when they are off, so default
// players keep their bytes. The peaks attribute tells the script how each
// analysed track names its peaks file; without it the page fetches none.
void AppendShellOpening(std::u16string& html, CArdvaneExtension& p, std::u16string_view peaksSuffix) {
    // Each optional attribute brings its own leading space, so an empty one leaves no gap in the
    // tag.
    std::u16string_view remember = tunedock::RemembersVisitorPlace(p) ? u"" : u" data-remember=\"0\"";
    std::u16string_view persist = tunedock::KeepsPlayingAcrossPages(p) ? u"" : u" data-persist=\"0\"";
    // The suffix lands in a double-quoted attribute, hence the escaping; an empty suffix drops the
    // attribute altogether rather than writing an empty one.
    std::u16string peaks = peaksSuffix.empty() ? u"" : u" data-peaks=\"" + EscapeHtml(peaksSuffix) + u"\"";
    // The label reference must equal the heading id that AppendPlaylistPanel writes, or the region
    // loses its name. The div stays open here; the last line of PlayerMarkup closes it.
    AppendLine(html, 0,
               {u"<div id=\"$ID$\" role=\"region\" aria-labelledby=\"$ID$-heading\"", remember, persist, peaks, u">"});
}

// Writes the panel in its closed state, with the heading that names the whole player. Labels come
// from the settings and are escaped before they enter the markup.
void AppendPlaylistPanel(std::u16string& html, CArdvaneExtension& p) {
    // Escaped once and used twice, as the placeholder and as the accessible name, since a
    // placeholder alone is a weak label.
    std::u16string searchLabel = EscapeHtml(p.m_strSearchLabel);
    // The inert attribute keeps the closed panel out of the tab order and away from screen
    // readers; whatever removes is-hidden has to remove inert as well.
    AppendLine(html, 2, {u"<div class=\"playlist-panel is-hidden\" id=\"playlistPanel\" inert>"});
    AppendLine(html, 4, {u"<div class=\"playlist-header\">"});
    AppendLine(html, 6,
               {u"<h2 class=\"playlist-title\" id=\"$ID$-heading\">", EscapeHtml(p.m_strPlaylistLabel), u"</h2>"});
    AppendLine(html, 6,
               {u"<input id=\"searchInput\" class=\"search\" type=\"search\" placeholder=\"", searchLabel,
                u"\" aria-label=\"", searchLabel, u"\" autocomplete=\"off\" />"});
    AppendLine(html, 4, {u"</div>"});
    // Left without rows: the tracks themselves are written as data by AppendTrackData. The list
    // role is stated because the element is a plain div.
    AppendLine(html, 4, {u"<div class=\"track-list\" id=\"trackList\" role=\"list\"></div>"});
    AppendLine(html, 4, {u"<p class=\"empty-note\" id=\"emptyNote\" hidden>No matching tracks</p>"});
    AppendLine(html, 2, {u"</div>"});
}

// Takes no player because nothing here depends on the settings; the title, artist and cover are
// starting values with ids through which they can be filled in.
void AppendNowPlaying(std::u16string& html) {
    AppendLine(html, 4, {u"<div class=\"now-playing\">"});
    AppendLine(html, 6, {u"<div class=\"cover-wrap\">"});
    // The empty alt text marks the cover as decoration, as title and artist stand beside it as
    // text.
    AppendLine(html, 8, {u"<img class=\"cover\" id=\"cover\" alt=\"\" />"});
    AppendLine(html, 6, {u"</div>"});
    AppendLine(html, 6, {u"<div class=\"track-copy\">"});
    AppendLine(html, 8, {u"<div class=\"song-title\" id=\"songTitle\">Loading...</div>"});
    AppendLine(html, 8, {u"<div class=\"song-artist\" id=\"songArtist\"></div>"});
    AppendLine(html, 8, {u"<div class=\"eq\" aria-hidden=\"true\">"});
    AppendLine(html, 10, {kFiveEqualiserBars});
    AppendLine(html, 10, {kFiveEqualiserBars});
    AppendLine(html, 8, {u"</div>"});
    AppendLine(html, 6, {u"</div>"});
    AppendLine(html, 4, {u"</div>"});
}

// Writes the transport buttons and the timeline. IconSvg's text goes unescaped into a d attribute,
// so it must be path data and not a whole svg element.
void AppendCenterControls(std::u16string& html, CArdvaneExtension& p) {
    AppendLine(html, 4, {u"<div class=\"center-controls\">"});
    AppendLine(html, 6, {u"<div class=\"buttons\">"});
    // Narrow bars keep play and next; this opens the row with the rest.
    AppendLine(html, 8,
               {u"<button type=\"button\" class=\"icon-btn more-btn\" id=\"moreBtn\" aria-label=\"More controls\" "
                u"aria-expanded=\"false\">",
                kMoreGlyph, u"</button>"});
    AppendLine(html, 8,
               {u"<button type=\"button\" class=\"icon-btn\" id=\"prevBtn\" aria-label=\"Previous\">",
                kLargeIconOpening, tunedock::icons::IconSvg(p, p.m_strPrevIcon.c_str()), u"\"/></svg></button>"});
    // Holds the play and the pause icon together, each in a span with its own class, so switching
    // state needs no new markup. The accessible name starts as Play to match a player at rest.
    AppendLine(html, 8,
               {u"<button type=\"button\" class=\"icon-btn play-btn play-pause\" id=\"playBtn\" aria-label=\"Play\">"});
    AppendLine(html, 10,
               {u"<span class=\"play\">", kLargeIconOpening, tunedock::icons::IconSvg(p, p.m_strPlayIcon.c_str()),
                u"\"/></svg></span>"});
    AppendLine(html, 10,
               {u"<span class=\"pause\">", kLargeIconOpening, tunedock::icons::IconSvg(p, p.m_strPauseIcon.c_str()),
                u"\"/></svg></span>"});
    AppendLine(html, 8, {u"</button>"});
    AppendLine(html, 8,
               {u"<button type=\"button\" class=\"icon-btn\" id=\"nextBtn\" aria-label=\"Next\">", kLargeIconOpening,
                tunedock::icons::IconSvg(p, p.m_strNextIcon.c_str()), u"\"/></svg></button>"});
    AppendLine(html, 6, {u"</div>"});
    AppendLine(html, 6, {u"<div class=\"timeline\">"});
    AppendLine(html, 8, {u"<span id=\"currentTime\">0:00</span>"});
    // The scale is a fixed 0 to 100 in steps of 0.1, which gives 1000 steps whatever the track's
    // length, as no length is known when this line is written. The value text is what screen
    // readers say in place of the bare number.
    AppendLine(html, 8,
               {u"<input id=\"seek\" type=\"range\" min=\"0\" max=\"100\" value=\"0\" step=\"0.1\" aria-label=\"Seek\" "
                u"aria-valuetext=\"0:00 of 0:00\" />"});
    AppendLine(html, 8, {u"<span id=\"duration\">0:00</span>"});
    AppendLine(html, 6, {u"</div>"});
    AppendLine(html, 4, {u"</div>"});
}

// Writes the volume group and the three labelled buttons. The show and hide labels are escaped
// once up front because each is written twice, in a data attribute and as text.
void AppendSideControls(std::u16string& html, CArdvaneExtension& p) {
    std::u16string showLabel = EscapeHtml(p.m_strShowPlaylistLabel);
    std::u16string hideLabel = EscapeHtml(p.m_strHidePlaylistLabel);
    AppendLine(html, 4, {u"<div class=\"side-controls\">"});
    AppendLine(html, 6, {u"<div class=\"volume\">"});
    // Both glyph openings end inside a d attribute, so each is followed by its path and the
    // closing quote. The button starts as not pressed, which reads as not muted.
    AppendLine(
        html, 8,
        {u"<button type=\"button\" id=\"volumeIcon\" class=\"volume-icon\" aria-label=\"Mute\" aria-pressed=\"false\">",
         kVolumeGlyphOpening, kVolumeGlyphPath, u"\"/></svg>", kMuteGlyphOpening, kMuteGlyphPath,
         u"\"/></svg></button>"});
    // The start value 0.8 and the spoken text of 80 % state the same volume, so change them
    // together.
    AppendLine(
        html, 8,
        {u"<input id=\"volume\" type=\"range\" min=\"0\" max=\"1\" value=\"0.8\" step=\"0.01\" aria-label=\"Volume\" "
         u"aria-valuetext=\"80 %\" />"});
    AppendLine(html, 6, {u"</div>"});
    AppendLine(html, 6, {u"<div class=\"extra-controls\">"});
    // The spans nest across the pieces: kSmallIconClosing opens label-box and label-text, the
    // literal after the show label ends label-text and opens label-alt, and kSmallLabelClosing
    // ends label-alt, label-box and the button. The hide label is kept from screen readers, so the
    // button is not read with both names.
    AppendLine(
        html, 8,
        {(u"<button type=\"button\" class=\"small-btn\" id=\"playlistToggle\" aria-expanded=\"false\" "
          u"aria-controls=\"playlistPanel\" data-show=\""),
         showLabel, u"\" data-hide=\"", hideLabel, u"\">", kSmallIconOpening, kPlaylistGlyphPath, kSmallIconClosing,
         showLabel, u"</span><span class=\"label-alt\" aria-hidden=\"true\">", hideLabel, kSmallLabelClosing});
    AppendLine(
        html, 8,
        {u"<button type=\"button\" class=\"small-btn\" id=\"shuffleBtn\" aria-pressed=\"false\">", kSmallIconOpening,
         kShuffleGlyphPath, kSmallIconClosing, EscapeHtml(p.m_strShuffleLabel), kSmallLabelClosing});
    AppendLine(
        html, 8,
        {u"<button type=\"button\" class=\"small-btn\" id=\"loopBtn\" aria-pressed=\"false\">", kSmallIconOpening,
         kLoopGlyphPath, kSmallIconClosing, EscapeHtml(p.m_strLoopLabel), kSmallLabelClosing});
    AppendLine(html, 6, {u"</div>"});
    AppendLine(html, 4, {u"</div>"});
}

// The inline style hides the track spans even before or without the stylesheet. The notes from
// listening go along with the tracks and may be an empty list, as with the default Listening.
void AppendTrackData(std::u16string& html, CArdvaneExtension& p, const tunedock::output::Listening& listening) {
    AppendLine(html, 2, {u"<div style=\"display:none\">"});
    tunedock::AppendTrackRows(html, p.m_arrTracks, tunedock::core::SharedFolder(p), p.m_arrPublishFolders,
                              listening.tracks);
    AppendLine(html, 2, {u"</div>"});
}

// Room for the fixed text and the icon paths, and for each track's span.
constexpr std::size_t kFixedMarkupSize = 8192;

// Counted in characters, so the fixed part takes 16384 bytes as UTF-16. It serves only as a
// reserve: a low estimate costs a reallocation, not a wrong text.
std::size_t EstimatedSize(const StringArray& tracks) { return kFixedMarkupSize + tunedock::TrackRowsReserve(tracks); }

}  // namespace

// Builds the page text from top to bottom in one string. The helpers append in document order, and
// the shell and the bar are opened and closed in different places, so moving a call changes the
// nesting. The id placeholder is left in the text as it is.
std::u16string tunedock::output::PlayerMarkup(CArdvaneExtension& player, const Listening& listening) {
    std::u16string html;
    html.reserve(EstimatedSize(player.m_arrTracks));
    AppendShellOpening(html, player, listening.peaksSuffix);
    AppendPlaylistPanel(html, player);
    // Opens the bar that holds the next three groups; the closing div after AppendSideControls
    // belongs to it.
    AppendLine(html, 2, {u"<div class=\"player\">"});
    AppendNowPlaying(html);
    AppendCenterControls(html, player);
    AppendSideControls(html, player);
    AppendLine(html, 2, {u"</div>"});
    AppendLine(html, 2, {u"<div class=\"notice\" id=\"notice\" hidden></div>"});
    // The whole text of a line cut short, shown beside it; readers have it already.
    AppendLine(html, 2, {u"<div class=\"full-text\" id=\"fullText\" aria-hidden=\"true\" hidden></div>"});
    // A live region should be in the page before its text changes, or screen readers may miss the
    // announcement, so it is written empty from the start.
    AppendLine(html, 2, {u"<div class=\"visually-hidden\" id=\"announcer\" aria-live=\"polite\"></div>"});
    // Has no source yet; the preload hint asks the browser for a track's length and format data
    // rather than the whole file.
    AppendLine(html, 2, {u"<audio id=\"audio\" preload=\"metadata\"></audio>"});
    AppendTrackData(html, player, listening);
    AppendLine(html, 0, {u"</div>"});
    return html;
}
