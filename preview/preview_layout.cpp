/*
 * Works out the boxes, colours, fonts and texts of the preview bar without drawing anything.
 * LayOutPreview straightens the rectangle, FrameOf divides the bar along its bottom into columns,
 * and LayoutBuilder adds one group of parts after another to a list. Text sizes come from the
 * caller's measure function, so its fonts must match those used for drawing. The list is also the
 * painting order: later items cover earlier ones, so a background has to be added before its
 * symbol or label.
 */
#include "preview/preview_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/track_line.h"
#include "preview/blend_color.h"
#include "preview/rounding.h"

namespace tunedock {
namespace {

// Coordinates are worked out in 64 bits so that no setting, however large,
// overflows; they are brought back into the int range only in the boxes.
using Unit = std::int64_t;

struct Box {
    Unit left;
    Unit top;
    Unit right;
    Unit bottom;
    Unit Width() const { return right - left; }
};

std::int32_t Saturate(Unit value) {
    return static_cast<std::int32_t>(
        std::clamp<Unit>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

RECT ToRect(const Box& box) {
    return {Saturate(box.left), Saturate(box.top), Saturate(box.right), Saturate(box.bottom)};
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kLeftLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kRightLine = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
// A title too long for its column ends in an ellipsis instead of running on towards the transport
// buttons.
constexpr unsigned kCutLine = kLeftLine | DT_END_ELLIPSIS;

constexpr std::u16string_view kDefaultTitle = u"Tunedock Fingers";
constexpr std::u16string_view kDefaultLine = u"The Rolling Tapes \u2022 Rock";
constexpr std::u16string_view kGenreJoint = u" \u2022 ";
constexpr std::u16string_view kCoverSymbol = u"\u266B";
constexpr std::u16string_view kPlaySymbol = u"\u25BA";
constexpr std::u16string_view kPreviousSymbol = u"\u25C4\u25C4";
constexpr std::u16string_view kNextSymbol = u"\u25BA\u25BA";
constexpr std::u16string_view kElapsedTime = u"00:00";
constexpr std::u16string_view kDuration = u"03:45";
constexpr std::u16string_view kVolumeSymbol = u"\u25D0";

// Ties a button to its label, to the setting that holds the label's text and to the text used when
// that setting is empty. The member pointer lets one constant table serve any settings object.
struct SmallButton {
    PreviewPart button;
    PreviewPart label;
    std::u16string CArdvaneExtension::*setting;
    std::u16string_view fallback;
};

// Left to right as they appear; laid out from the right.
const SmallButton kSmallButtons[] = {
    {PreviewPart::PlaylistButton, PreviewPart::PlaylistLabel, &CArdvaneExtension::m_strShowPlaylistLabel, u"Playlist"},
    {PreviewPart::ShuffleButton, PreviewPart::ShuffleLabel, &CArdvaneExtension::m_strShuffleLabel, u"Shuffle"},
    {PreviewPart::LoopButton, PreviewPart::LoopLabel, &CArdvaneExtension::m_strLoopLabel, u"Loop"},
};

struct TrackTexts {
    std::u16string title;
    std::u16string line;
};

// The first track's title and "artist • genre", or the fixed texts.
TrackTexts TextsOf(const StringArray& tracks) {
    // Each default is replaced on its own: a track with an artist but no title keeps the default
    // title.
    TrackTexts texts{std::u16string(kDefaultTitle), std::u16string(kDefaultLine)};
    if (tracks.empty()) return texts;
    TrackFields fields = SplitTrackLine(tracks.front());
    if (!fields[kTrackTitle].empty()) texts.title = fields[kTrackTitle];
    // The genre counts only beside an artist: "u|Song|Band||Jazz" gives "Song" and "Band • Jazz",
    // but without "Band" the whole default line stays.
    if (!fields[kTrackArtist].empty()) {
        texts.line = fields[kTrackArtist];
        if (!fields[kTrackGenre].empty()) texts.line += std::u16string(kGenreJoint) + fields[kTrackGenre];
    }
    return texts;
}

// The bar along the bottom of the rectangle, its columns and its content box.
struct Frame {
    Box bar;
    Unit leftEnd;
    Unit centerEnd;
    Box content;
    Unit ContentHeight() const { return content.bottom - content.top; }
};

// Expects a rectangle with its edges in order, which the builder's constructor sees to; a swapped
// one would give a negative width.
Frame FrameOf(const CArdvaneExtension& s, const RECT& rect) {
    Unit paddingH = std::max<Unit>(s.m_nPaddingH, 4);
    Unit paddingV = std::max<Unit>(s.m_nPaddingV, 4);
    // Tall enough for the cover and its padding, but at least 100: a cover of 120 with padding 10
    // makes 140, while one of 78 with padding 4 needs only 86 and gets 100.
    Unit height = std::max<Unit>(100, std::max<Unit>(s.m_nCoverSize, 78) + 2 * paddingV);
    Frame frame{};
    // In a rectangle lower than that the bar is cut at the rectangle's top and does not rise above
    // it.
    frame.bar = {rect.left, std::max<Unit>(rect.top, Unit{rect.bottom} - height), rect.right, rect.bottom};
    Unit width = frame.bar.Width();
    // Thirty percent of the width, with a minimum that grows by as much as the cover exceeds 78,
    // and 450 at most. For a width of 800 and a cover of 120 this is max(240, 42 + 230) = 272.
    Unit leftWidth =
        std::min<Unit>(450, std::max<Unit>(width * 30 / 100, std::max<Unit>(Unit{s.m_nCoverSize} - 78, 0) + 230));
    Unit rightWidth = std::clamp<Unit>(width * 25 / 100, 200, 320);
    frame.leftEnd = frame.bar.left + leftWidth;
    // The 12 is a gap before the right column. AddTransport adds it back when it looks for the
    // centre, so the two numbers have to change together.
    frame.centerEnd = frame.bar.right - rightWidth - 12;
    frame.content = {frame.bar.left + paddingH, frame.bar.top + paddingV, frame.bar.right - paddingH,
                     frame.bar.bottom - paddingV};
    return frame;
}

class LayoutBuilder {
public:
    LayoutBuilder(const CArdvaneExtension& settings, const RECT& rect, const PreviewMeasure& measure)
        : m_s(settings), m_measure(measure), m_frame(FrameOf(settings, NormalizedRect(rect))) {}

    // Call it once, since the finished list is moved out at the end. The cover comes before the
    // title because its right edge is where the texts start.
    PreviewLayout Build() {
        AddBar();
        Box cover = AddCover();
        AddTitleAndLine(cover);
        AddTransport();
        AddTimeLine();
        AddVolume();
        AddSmallButtons();
        return std::move(m_layout);
    }

private:
    void AddBar() {
        // The opacity is mixed into the colour over white here, so the bar itself is painted
        // solid.
        Fill(PreviewPart::Bar, m_frame.bar, BlendColor(m_s.m_crShellBg, kWhite, std::clamp(m_s.m_nOpacity, 0, 255)));
        Add(PreviewPart::BarEdge, PreviewEdge{ToRect(m_frame.bar)});
    }

    Box AddCover() {
        const Box& c = m_frame.content;
        // The content height is applied last, so in a low bar it wins over the minimum of 20.
        Unit side = std::min<Unit>(std::max<Unit>(m_s.m_nCoverSize, 20), m_frame.ContentHeight());
        Unit top = c.top + (m_frame.ContentHeight() - side) / 2;
        Box cover{c.left, top, c.left + side, top + side};
        // The corner ellipse is K × K here, not twice K as for the buttons.
        Unit corner = std::min<Unit>(m_s.m_nBorderRadius, side / 2);
        RoundRect(PreviewPart::Cover, cover, m_s.m_crPanelBg, m_s.m_crTrack, corner);
        Text(PreviewPart::CoverSymbol, cover, kCoverSymbol, PreviewFont::Title, m_s.m_crMuted, kCentred);
        return cover;
    }

    void AddTitleAndLine(const Box& cover) {
        TrackTexts texts = TextsOf(m_s.m_arrTracks);
        // Only the heights are used; the width is set by the column, and the text is cut to it.
        Unit titleHeight = Measure(PreviewFont::Title, texts.title).cy;
        Unit lineHeight = Measure(PreviewFont::Line, texts.line).cy;
        // Centres both lines and the 4 pixels between them as one block: heights 17 and 16 in a
        // content height of 92 leave 55, so the block starts 27 down.
        Unit top = m_frame.content.top + (m_frame.ContentHeight() - (titleHeight + lineHeight + 4)) / 2;
        Unit left = cover.right + 12;
        Box title{left, top, m_frame.leftEnd, top + titleHeight};
        Box line{left, title.bottom + 4, m_frame.leftEnd, title.bottom + 4 + lineHeight};
        Text(PreviewPart::Title, title, texts.title, PreviewFont::Title, m_s.m_crText, kCutLine);
        Text(PreviewPart::ArtistLine, line, texts.line, PreviewFont::Line, m_s.m_crMuted, kCutLine);
    }

    void AddTransport() {
        // Held between 24 and 46: an icon size of 10 gives 28, while 20 would give 56 and is cut
        // to 46.
        Unit diameter = std::min<Unit>(46, std::max<Unit>(24, RoundHalfDown(Unit{m_s.m_nIconSize} * 28, 10)));
        Unit half = diameter / 2;
        Unit playRadius = std::min<Unit>(half, m_s.m_nButtonRadius);
        // The middle between the left and right columns: ends at 240 and 588 give (240 + 588 + 12)
        // / 2 = 420.
        Unit x = (m_frame.leftEnd + m_frame.centerEnd + 12) / 2;
        Unit centerY = m_frame.content.top + 35;
        // Built from half on each side, so an odd diameter comes out one pixel smaller, 39 as 38,
        // and stays centred on x.
        Box play{x - half, centerY - half, x + half, centerY + half};
        // A radius that reaches half the button is a full circle and drawn as an ellipse. Below
        // that the corner ellipse is twice the radius, because its width and height are diameters.
        if (playRadius < half)
            RoundRect(PreviewPart::PlayButton, play, m_s.m_crAccent, m_s.m_crAccent, 2 * playRadius);
        else
            Ellipse(PreviewPart::PlayButton, play, m_s.m_crAccent, m_s.m_crAccent);
        Text(PreviewPart::PlaySymbol, play, kPlaySymbol, PreviewFont::Small, m_s.m_crShellBg, kCentred);

        // No upper bound here, unlike the play button.
        Unit side = std::max<Unit>(20, RoundHalfDown(Unit{m_s.m_nIconSize} * 21, 10));
        Unit top = centerY - side / 2;
        // Limited to half the side before doubling, so the corner ellipse never exceeds the
        // button.
        Unit corner = 2 * std::min<Unit>(side / 2, m_s.m_nButtonRadius);
        // Placed from the play button's edges, so both side buttons move outwards when it grows.
        Box previous{play.left - 10 - side, top, play.left - 10, top + side};
        Box next{play.right + 10, top, play.right + 10 + side, top + side};
        RoundRect(PreviewPart::PreviousButton, previous, m_s.m_crPanelBg, m_s.m_crTrack, corner);
        RoundRect(PreviewPart::NextButton, next, m_s.m_crPanelBg, m_s.m_crTrack, corner);
        Text(PreviewPart::PreviousSymbol, previous, kPreviousSymbol, PreviewFont::Small, m_s.m_crText, kCentred);
        Text(PreviewPart::NextSymbol, next, kNextSymbol, PreviewFont::Small, m_s.m_crText, kCentred);
    }

    void AddTimeLine() {
        // Measured once and used for both times, which gives the two boxes the same width; the
        // duration has the same number of characters.
        SIZE time = Measure(PreviewFont::Small, kElapsedTime);
        Unit top = m_frame.content.top + 64;
        Unit bottom = m_frame.content.top + 68 + time.cy;
        Box elapsed{m_frame.leftEnd + 20, top, m_frame.leftEnd + 20 + time.cx, bottom};
        Box duration{m_frame.centerEnd - 8 - time.cx, top, m_frame.centerEnd - 8, bottom};
        Text(PreviewPart::ElapsedTime, elapsed, kElapsedTime, PreviewFont::Small, m_s.m_crMuted, kLeftLine);
        Text(PreviewPart::Duration, duration, kDuration, PreviewFont::Small, m_s.m_crMuted, kRightLine);
        // The same offset of 68 as in bottom above, plus half the text height; the seek track runs
        // 2 pixels to either side of this line.
        Unit middle = m_frame.content.top + 68 + time.cy / 2;
        Box track{elapsed.right + 10, middle - 2, duration.left - 10, middle + 2};
        // The 35 percent is a fixed sample, as the preview has no playing position.
        FillWithLevel(PreviewPart::SeekTrack, PreviewPart::SeekProgress, track, 35, m_s.m_crAccent);
    }

    void AddVolume() {
        // Placed from the content's right edge with fixed offsets. The track is 110 wide, so the
        // level of 80 percent covers 88.
        const Box& c = m_frame.content;
        Text(PreviewPart::VolumeSymbol, Box{c.right - 140, c.top + 16, c.right - 120, c.top + 32}, kVolumeSymbol,
             PreviewFont::Small, m_s.m_crMuted, kCentred);
        FillWithLevel(PreviewPart::VolumeTrack, PreviewPart::VolumeLevel,
                      Box{c.right - 110, c.top + 22, c.right, c.top + 26}, 80, m_s.m_crAccent2);
    }

    void AddSmallButtons() {
        // The buttons are 26 high (54 to 80), so 13 is the largest radius that fits.
        Unit corner = 2 * std::min<Unit>(m_s.m_nButtonRadius, 13);
        Unit right = m_frame.content.right;
        // Walks the table backwards, because each button's place depends on the width of the one
        // to its right.
        for (auto button = std::rbegin(kSmallButtons); button != std::rend(kSmallButtons); ++button) {
            const std::u16string& setting = m_s.*(button->setting);
            std::u16string_view label = setting.empty() ? button->fallback : std::u16string_view(setting);
            // Leaves 9 pixels on either side of the centred label. A label 40 wide with right at
            // 788 gives a box from 730 to 788, and the next button ends at 724.
            Unit width = Unit{Measure(PreviewFont::Small, label).cx} + 18;
            Box box{right - width, m_frame.content.top + 54, right, m_frame.content.top + 80};
            RoundRect(button->button, box, m_s.m_crPanelBg, m_s.m_crTrack, corner);
            Text(button->label, box, label, PreviewFont::Small, m_s.m_crText, kCentred);
            right = box.left - 6;
        }
    }

    // The track in the track colour, then its left percent in the level colour.
    void FillWithLevel(PreviewPart trackPart, PreviewPart levelPart, const Box& track, Unit percent, COLORREF level) {
        Fill(trackPart, track, m_s.m_crTrack);
        // Multiplied before dividing, so that the whole-number division does not turn the
        // percentage into zero.
        Fill(levelPart, Box{track.left, track.top, track.left + track.Width() * percent / 100, track.bottom}, level);
    }

    SIZE Measure(PreviewFont font, std::u16string_view text) { return m_measure(font, text); }

    void Add(PreviewPart part, decltype(PreviewItem::drawing) drawing) {
        // Parts are appended and never sorted, so the order of the Add calls decides what lies on
        // top.
        m_layout.items.push_back(PreviewItem{part, std::move(drawing)});
    }
    void Fill(PreviewPart part, const Box& box, COLORREF color) { Add(part, PreviewFill{ToRect(box), color}); }
    // corner: width and height of the corner ellipse.
    void RoundRect(PreviewPart part, const Box& box, COLORREF fill, COLORREF outline, Unit corner) {
        Add(part, PreviewShape{ToRect(box), fill, outline, false, Saturate(corner), Saturate(corner)});
    }
    void Ellipse(PreviewPart part, const Box& box, COLORREF fill, COLORREF outline) {
        // The corner sizes are zero because an ellipse is drawn without them.
        Add(part, PreviewShape{ToRect(box), fill, outline, true, 0, 0});
    }
    void Text(PreviewPart part, const Box& box, std::u16string_view text, PreviewFont font, COLORREF color,
              unsigned format) {
        // Copies the text, so the layout stays valid after the local strings and the settings it
        // came from are gone.
        Add(part, PreviewText{ToRect(box), std::u16string(text), font, color, format});
    }

    const CArdvaneExtension& m_s;
    const PreviewMeasure& m_measure;
    Frame m_frame;
    PreviewLayout m_layout;
};

}  // namespace

// Answers the first item of that part, or null when there is none. The pointer leads into items
// and must not be used after that list changes or the layout goes away.
const PreviewItem* PreviewLayout::Find(PreviewPart part) const {
    auto found =
        std::find_if(items.begin(), items.end(), [part](const PreviewItem& item) { return item.part == part; });
    return found == items.end() ? nullptr : &*found;
}

// Sorts each pair of edges separately: left 10, top 50, right 5, bottom 20 becomes 5, 20, 10, 50.
RECT NormalizedRect(const RECT& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

PreviewLayout LayOutPreview(const CArdvaneExtension& settings, const RECT& rect, const PreviewMeasure& measure) {
    // The builder holds references to settings and measure, so it lives only within this one
    // expression.
    return LayoutBuilder(settings, rect, measure).Build();
}

}  // namespace tunedock
