/*
 * Checks where LayOutPreview places each part of the preview and which text, font and colours it
 * gives them, without drawing anything. A test adjusts a default CArdvaneExtension, passes it
 * through LayOut, and looks parts up in the returned layout with Get or BoxOf. Text widths come
 * from the fixed rule in RecordingDeviceContext, so the expected boxes are exact numbers that do
 * not depend on installed fonts. Changing that rule, the font sizes or the default settings shifts
 * many of the expected values together.
 */
#include "preview/preview_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <ostream>

#include "tests/preview/recording_device_context.h"

namespace {

using tunedock::LayOutPreview;
using tunedock::PreviewEdge;
using tunedock::PreviewFill;
using tunedock::PreviewFont;
using tunedock::PreviewLayout;
using tunedock::PreviewPart;
using tunedock::PreviewShape;
using tunedock::PreviewText;
using tunedock::testing::RecordingDeviceContext;

// Texts measured as the recording device context measures them in the fonts
// the settings give at 96 dots per inch: 6 × 13 per unit in the title and
// line fonts, 5 × 11 in the small one.
PreviewLayout LayOut(const CArdvaneExtension& settings, const RECT& rect = {0, 0, 800, 120}) {
    // The lambda borrows this local font set, so the measuring function is valid only while LayOut
    // is running.
    auto fonts = tunedock::MakePreviewFonts(settings, 96);
    return LayOutPreview(settings, rect, [&fonts](PreviewFont font, std::u16string_view text) {
        return RecordingDeviceContext::MeasureRule(tunedock::FontOf(fonts, font), static_cast<int>(text.size()));
    });
}

// Returns a reference into the layout, so the layout must outlive its use. A missing part throws
// here, and a part holding another kind of drawing throws from std::get; GoogleTest reports either
// as a failure of the running test.
template <class Drawing>
const Drawing& Get(const PreviewLayout& layout, PreviewPart part) {
    const tunedock::PreviewItem* item = layout.Find(part);
    if (!item) throw std::runtime_error("no such part in the layout");
    return std::get<Drawing>(item->drawing);
}

RECT BoxOf(const PreviewLayout& layout, PreviewPart part) {
    // The generic lambda accepts whichever kind of drawing the part holds, which requires every
    // kind to have a box member.
    return std::visit([](const auto& drawing) { return drawing.box; }, layout.Find(part)->drawing);
}

// Pins the whole geometry for the default settings. The bar is 106 high, the 78 cover plus 14 of
// padding above and below, and sits at the bottom of the 120 high rectangle, so it starts at 14.
TEST(PreviewLayout, DefaultPlayerOnTheMinimumRectangle) {
    CArdvaneExtension player;
    PreviewLayout layout = LayOut(player);
    struct Row {
        PreviewPart part;
        RECT box;
    };
    // Boxes are left, top, right, bottom. The times are five characters of 5 units, hence 25 wide,
    // and the seek track runs between them with a gap of 10 on each side. Progress covers 87 of
    // its 250 units and the volume level 88 of 110. "Show playlist" has 13 characters, so its
    // button is 65 + 18 = 83 wide.
    const Row rows[] = {
        {PreviewPart::Bar, {0, 14, 800, 120}},
        {PreviewPart::BarEdge, {0, 14, 800, 120}},
        {PreviewPart::Cover, {20, 28, 98, 106}},
        {PreviewPart::CoverSymbol, {20, 28, 98, 106}},
        {PreviewPart::Title, {110, 52, 240, 65}},  // (78 − (13 + 13 + 4)) / 2 below the content top
        {PreviewPart::ArtistLine, {110, 69, 240, 82}},
        {PreviewPart::PlayButton, {397, 40, 443, 86}},
        {PreviewPart::PlaySymbol, {397, 40, 443, 86}},
        {PreviewPart::PreviousButton, {345, 42, 387, 84}},
        {PreviewPart::NextButton, {453, 42, 495, 84}},
        {PreviewPart::PreviousSymbol, {345, 42, 387, 84}},
        {PreviewPart::NextSymbol, {453, 42, 495, 84}},
        {PreviewPart::ElapsedTime, {260, 92, 285, 107}},
        {PreviewPart::Duration, {555, 92, 580, 107}},
        {PreviewPart::SeekTrack, {295, 99, 545, 103}},
        {PreviewPart::SeekProgress, {295, 99, 382, 103}},
        {PreviewPart::VolumeSymbol, {640, 44, 660, 60}},
        {PreviewPart::VolumeTrack, {670, 50, 780, 54}},
        {PreviewPart::VolumeLevel, {670, 50, 758, 54}},
        {PreviewPart::LoopButton, {742, 82, 780, 108}},
        {PreviewPart::ShuffleButton, {683, 82, 736, 108}},
        {PreviewPart::PlaylistButton, {594, 82, 677, 108}},
        {PreviewPart::PlaylistLabel, {594, 82, 677, 108}},
    };
    for (const Row& row : rows) EXPECT_EQ(BoxOf(layout, row.part), row.box) << "part " << int(row.part);

    EXPECT_EQ(Get<PreviewFill>(layout, PreviewPart::Bar).color, RGB(37, 37, 45));
    const auto& cover = Get<PreviewShape>(layout, PreviewPart::Cover);
    EXPECT_FALSE(cover.ellipse);
    EXPECT_EQ(cover.cornerWidth, 16);
    EXPECT_EQ(cover.cornerHeight, 16);
    EXPECT_TRUE(Get<PreviewShape>(layout, PreviewPart::PlayButton).ellipse);
    // A corner ellipse as wide as the button itself, 42, makes the rounded rectangle look like a
    // circle although it is not stored as an ellipse.
    EXPECT_EQ(Get<PreviewShape>(layout, PreviewPart::PreviousButton).cornerWidth, 42);
    EXPECT_EQ(Get<PreviewShape>(layout, PreviewPart::LoopButton).cornerHeight, 26);
    EXPECT_EQ(Get<PreviewText>(layout, PreviewPart::PlaylistLabel).text, u"Show playlist");
    // The 23 parts in the table plus the loop and shuffle labels. The checks on the first and last
    // item also fix the ends of the list's order.
    EXPECT_EQ(layout.items.size(), 25u);
    EXPECT_EQ(layout.items.front().part, PreviewPart::Bar);
    EXPECT_EQ(layout.items.back().part, PreviewPart::PlaylistLabel);
}

// Compares against the player's own colour fields instead of literal values, so the test follows
// the defaults and checks only which setting each part uses.
TEST(PreviewLayout, ColoursFontsAndAlignmentOfEveryPart) {
    CArdvaneExtension p;
    p.m_crTrack = RGB(1, 1, 1);  // distinct from every other colour
    PreviewLayout layout = LayOut(p);
    struct ShapeRow {
        PreviewPart part;
        COLORREF fill, outline;
    };
    // Only the play button is filled with the accent colour, and its outline has the same colour,
    // so no border shows. The other shapes take the panel colour with a track coloured outline.
    const ShapeRow shapes[] = {
        {PreviewPart::Cover, p.m_crPanelBg, p.m_crTrack},
        {PreviewPart::PlayButton, p.m_crAccent, p.m_crAccent},
        {PreviewPart::PreviousButton, p.m_crPanelBg, p.m_crTrack},
        {PreviewPart::NextButton, p.m_crPanelBg, p.m_crTrack},
        {PreviewPart::PlaylistButton, p.m_crPanelBg, p.m_crTrack},
        {PreviewPart::ShuffleButton, p.m_crPanelBg, p.m_crTrack},
        {PreviewPart::LoopButton, p.m_crPanelBg, p.m_crTrack},
    };
    for (const ShapeRow& row : shapes) {
        EXPECT_EQ(Get<PreviewShape>(layout, row.part).fill, row.fill) << int(row.part);
        EXPECT_EQ(Get<PreviewShape>(layout, row.part).outline, row.outline) << int(row.part);
    }
    struct FillRow {
        PreviewPart part;
        COLORREF color;
    };
    const FillRow fills[] = {
        {PreviewPart::SeekTrack, p.m_crTrack},
        {PreviewPart::SeekProgress, p.m_crAccent},
        {PreviewPart::VolumeTrack, p.m_crTrack},
        {PreviewPart::VolumeLevel, p.m_crAccent2},
    };
    for (const FillRow& row : fills) EXPECT_EQ(Get<PreviewFill>(layout, row.part).color, row.color) << int(row.part);

    constexpr unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // The title and artist line can be longer than their column, so they alone among these texts
    // end in an ellipsis when cut.
    constexpr unsigned cut = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    struct TextRow {
        PreviewPart part;
        std::u16string text;
        PreviewFont font;
        COLORREF color;
        unsigned format;
    };
    // The play symbol takes the shell colour because it lies on the accent circle, while the
    // symbols on panel coloured buttons use the normal text colour.
    const TextRow texts[] = {
        {PreviewPart::CoverSymbol, u"\u266B", PreviewFont::Title, p.m_crMuted, centred},
        {PreviewPart::Title, u"Tunedock Fingers", PreviewFont::Title, p.m_crText, cut},
        {PreviewPart::ArtistLine, u"The Rolling Tapes \u2022 Rock", PreviewFont::Line, p.m_crMuted, cut},
        {PreviewPart::PlaySymbol, u"\u25BA", PreviewFont::Small, p.m_crShellBg, centred},
        {PreviewPart::PreviousSymbol, u"\u25C4\u25C4", PreviewFont::Small, p.m_crText, centred},
        {PreviewPart::NextSymbol, u"\u25BA\u25BA", PreviewFont::Small, p.m_crText, centred},
        {PreviewPart::ElapsedTime, u"00:00", PreviewFont::Small, p.m_crMuted, DT_LEFT | DT_VCENTER | DT_SINGLELINE},
        {PreviewPart::Duration, u"03:45", PreviewFont::Small, p.m_crMuted, DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
        {PreviewPart::VolumeSymbol, u"\u25D0", PreviewFont::Small, p.m_crMuted, centred},
        {PreviewPart::LoopLabel, u"Loop", PreviewFont::Small, p.m_crText, centred},
        {PreviewPart::ShuffleLabel, u"Shuffle", PreviewFont::Small, p.m_crText, centred},
    };
    for (const TextRow& row : texts) {
        const auto& text = Get<PreviewText>(layout, row.part);
        SCOPED_TRACE(testing::Message() << "part " << int(row.part));
        EXPECT_EQ(text.text, row.text);
        EXPECT_EQ(text.font, row.font);
        EXPECT_EQ(text.color, row.color);
        EXPECT_EQ(text.format, row.format);
    }
}

using Change = std::function<void(CArdvaneExtension&)>;
// A Change edits a default player in place, so a table row can name the one setting it varies.
// This one leaves the defaults as they are.
const Change kNoChange = [](CArdvaneExtension&) {};
Change ButtonRadius(int radius) {
    // The radius is captured by value because the returned function runs after this call has
    // ended.
    return [radius](CArdvaneExtension& p) { p.m_nButtonRadius = radius; };
}
Change IconSize(int size) {
    return [size](CArdvaneExtension& p) { p.m_nIconSize = size; };
}
Change CoverSize(int size) {
    return [size](CArdvaneExtension& p) { p.m_nCoverSize = size; };
}
Change Paddings(int padding) {
    // Sets the horizontal and the vertical padding to the same value.
    return [padding](CArdvaneExtension& p) { p.m_nPaddingH = p.m_nPaddingV = padding; };
}

// Each row varies a setting or the rectangle and checks a single box, so a failure points at one
// rule: a minimum, a cap, a centring or a column width.
TEST(PreviewLayout, EdgeCasesOfPlaceAndSize) {
    struct Case {
        const char* name;
        Change change;
        RECT rect;
        PreviewPart part;
        RECT box;
    };
    const RECT standard{0, 0, 800, 120};
    // The previous and next buttons are 2.1 times the icon size, so 30 gives 63 and 100 gives 210.
    // They stay centred on y = 63 whatever their size, which is why the box for 210 runs from -42
    // to 168, past the bar. A cover of 200 asks for a bar of 200 + 28 = 228, which starts at 272
    // in a rectangle 500 high; in the standard rectangle only 120 - 28 = 92 remain for the cover.
    const Case cases[] = {
        {"short rectangle: the bar fills it", kNoChange, {0, 0, 800, 60}, PreviewPart::Bar, {0, 0, 800, 60}},
        {"short, away from the origin", kNoChange, {100, 50, 900, 130}, PreviewPart::Bar, {100, 50, 900, 130}},
        {"tall rectangle: bar at the bottom", kNoChange, {0, 0, 800, 500}, PreviewPart::Bar, {0, 394, 800, 500}},
        {"reversed rectangle: bar", kNoChange, {800, 120, 0, 0}, PreviewPart::Bar, {0, 14, 800, 120}},
        {"reversed rectangle: play", kNoChange, {800, 120, 0, 0}, PreviewPart::PlayButton, {397, 40, 443, 86}},
        {"icon size 30: play capped at 46", IconSize(30), standard, PreviewPart::PlayButton, {397, 40, 443, 86}},
        {"icon size 30: previous of 63", IconSize(30), standard, PreviewPart::PreviousButton, {324, 32, 387, 95}},
        {"icon size 30: next of 63", IconSize(30), standard, PreviewPart::NextButton, {453, 32, 516, 95}},
        {"icon size 5: play at least 24", IconSize(5), standard, PreviewPart::PlayButton, {408, 51, 432, 75}},
        {"icon size 5: previous at least 20", IconSize(5), standard, PreviewPart::PreviousButton, {378, 53, 398, 73}},
        {"icon size 100: next unbounded", IconSize(100), standard, PreviewPart::NextButton, {453, -42, 663, 168}},
        {"cover at least 20", CoverSize(5), standard, PreviewPart::Cover, {20, 57, 40, 77}},
        {"cover no taller than the content", CoverSize(200), standard, PreviewPart::Cover, {20, 14, 112, 106}},
        {"large cover widens the left column", CoverSize(200), standard, PreviewPart::Title, {124, 45, 352, 58}},
        {"large cover: taller bar", CoverSize(200), {0, 0, 800, 500}, PreviewPart::Bar, {0, 272, 800, 500}},
        {"paddings at least 4", Paddings(-10), standard, PreviewPart::Cover, {4, 31, 82, 109}},
        {"wide: columns by percent", kNoChange, {0, 0, 2000, 120}, PreviewPart::PlayButton, {1042, 40, 1088, 86}},
        {"narrow: overlaps, not clipped", kNoChange, {0, 0, 300, 120}, PreviewPart::PreviousButton, {90, 42, 132, 84}},
    };
    for (const Case& c : cases) {
        // A fresh player for each row keeps one row's change from reaching the next.
        CArdvaneExtension player;
        c.change(player);
        EXPECT_EQ(BoxOf(LayOut(player, c.rect), c.part), c.box) << c.name;
    }
}

// Corner sizes are full ellipse widths, so a button's corner is twice its radius, and the radius
// is limited to half the button's size. For the 63 wide previous button, integer halving gives 31
// and therefore 62.
TEST(PreviewLayout, EdgeCasesOfCorners) {
    // Negative, so it cannot be mistaken for a real corner size, including the 0 of a square
    // button.
    constexpr int kCircle = -1;
    struct Case {
        const char* name;
        Change change;
        PreviewPart part;
        int corner;  // width and height of the corner ellipse, or kCircle
    };
    // The play button is 46 across: radius 22 still gives a rounded rectangle with corners of 44,
    // and 23 turns it into an ellipse. The small buttons are 26 high, which caps their radius at
    // 13.
    const Case cases[] = {
        {"button radius 0: square play button", ButtonRadius(0), PreviewPart::PlayButton, 0},
        {"button radius 0: square previous", ButtonRadius(0), PreviewPart::PreviousButton, 0},
        {"button radius 0: square small buttons", ButtonRadius(0), PreviewPart::ShuffleButton, 0},
        {"just under half the play diameter", ButtonRadius(22), PreviewPart::PlayButton, 44},
        {"half the play diameter: a circle", ButtonRadius(23), PreviewPart::PlayButton, kCircle},
        {"radius 10: next corner twice the radius", ButtonRadius(10), PreviewPart::NextButton, 20},
        {"large radius: small buttons capped at 13", ButtonRadius(999), PreviewPart::PlaylistButton, 26},
        {"icon size 30: play still a circle", IconSize(30), PreviewPart::PlayButton, kCircle},
        {"icon size 30: previous corner 2 x 31", IconSize(30), PreviewPart::PreviousButton, 62},
        {"cover corner at most half its side", CoverSize(5), PreviewPart::Cover, 10},
        {"cover corner: the border radius, not twice it", kNoChange, PreviewPart::Cover, 16},
    };
    for (const Case& c : cases) {
        CArdvaneExtension player;
        c.change(player);
        PreviewLayout layout = LayOut(player);
        const auto& shape = Get<PreviewShape>(layout, c.part);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape.ellipse, c.corner == kCircle);
        // Corner sizes are compared only for rounded rectangles.
        if (c.corner == kCircle) continue;
        EXPECT_EQ(shape.cornerWidth, c.corner);
        EXPECT_EQ(shape.cornerHeight, c.corner);
    }
}

// Opacity is limited to 0 to 255 before blending, so values outside that range, even the extremes
// of int, give pure white or the pure shell colour.
TEST(PreviewLayout, OpacityBlendsTheShellColourOverWhite) {
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF shell = RGB(24, 24, 32);
    struct Case {
        int opacity;
        COLORREF fill;
    };
    // Each channel is (shell × opacity + 255 × (255 − opacity)) / 255 with the fraction dropped.
    // At 240, red is (24 × 240 + 255 × 15) / 255 = 37.6, so 37, and blue is 45.1, so 45. Rounding
    // to nearest would give 38 for red, so this row also pins the truncation.
    const Case cases[] = {
        {255, shell}, {256, shell},     {INT_MAX, shell},       {0, white},
        {-1, white},  {INT_MIN, white}, {240, RGB(37, 37, 45)}, {128, RGB(139, 139, 143)},
    };
    for (const Case& c : cases) {
        CArdvaneExtension player;
        player.m_nOpacity = c.opacity;
        EXPECT_EQ(Get<PreviewFill>(LayOut(player), PreviewPart::Bar).color, c.fill) << "opacity " << c.opacity;
    }
}

// Tracks are fields separated by bars, of which the second, third and fifth supply the title,
// artist and genre.
TEST(PreviewLayout, TitleAndLineComeFromTheFirstTrack) {
    const std::u16string fixedTitle = u"Tunedock Fingers";
    const std::u16string fixedLine = u"The Rolling Tapes \u2022 Rock";
    struct Case {
        std::optional<std::u16string> firstTrack;  // none: an empty playlist
        std::u16string title, line;
    };
    // Title and line fall back separately. Without an artist the whole line becomes the fixed one,
    // even when a genre is given; without a genre the artist stands alone, with no bullet.
    // Trailing fields may be absent altogether.
    const Case cases[] = {
        {std::nullopt, fixedTitle, fixedLine},
        {u"a.mp3|Song|Band|c.jpg|Jazz", u"Song", u"Band \u2022 Jazz"},
        {u"a.mp3|Song|Band|c.jpg|", u"Song", u"Band"},
        {u"a.mp3|Song|Band", u"Song", u"Band"},
        {u"a.mp3|Song||c.jpg|Jazz", u"Song", fixedLine},
        {u"a.mp3||Band|c.jpg|Jazz", fixedTitle, u"Band \u2022 Jazz"},
        {u"a.mp3", fixedTitle, fixedLine},
    };
    for (const Case& c : cases) {
        CArdvaneExtension player;
        // Drops whatever tracks a default player has, so that the row without a track really tests
        // an empty playlist.
        player.m_arrTracks.clear();
        // The second track has different values in the fields shown, so taking the wrong track
        // would change the result.
        if (c.firstTrack) player.m_arrTracks = {*c.firstTrack, u"b.mp3|Other|Someone|d.jpg|Pop"};
        PreviewLayout layout = LayOut(player);
        EXPECT_EQ(Get<PreviewText>(layout, PreviewPart::Title).text, c.title);
        EXPECT_EQ(Get<PreviewText>(layout, PreviewPart::ArtistLine).text, c.line);
    }
}

TEST(PreviewLayout, EmptyLabelsFallBackAndTheButtonsPackFromTheRight) {
    CArdvaneExtension player;
    player.m_strShowPlaylistLabel.clear();
    player.m_strShuffleLabel.clear();
    player.m_strLoopLabel.clear();
    // A different setting from the cleared button label. Its text must not appear on the button,
    // whose fallback is the fixed word "Playlist".
    player.m_strPlaylistLabel = u"Not this one";
    PreviewLayout layout = LayOut(player);
    struct Row {
        PreviewPart label;
        std::u16string text;
        RECT box;  // label width (5 per unit) + 18, 6 apart
    };
    // Positions are worked out from the right edge at 780. "Loop" is 4 × 5 + 18 = 38 wide and
    // starts at 742; 6 further left, at 736, "Shuffle" ends, and its 53 put its start at 683. A
    // longer label therefore pushes the buttons to its left.
    const Row rows[] = {
        {PreviewPart::LoopLabel, u"Loop", {742, 82, 780, 108}},
        {PreviewPart::ShuffleLabel, u"Shuffle", {683, 82, 736, 108}},
        {PreviewPart::PlaylistLabel, u"Playlist", {619, 82, 677, 108}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Get<PreviewText>(layout, row.label).text, row.text);
        EXPECT_EQ(BoxOf(layout, row.label), row.box) << int(row.label);
    }
}

}  // namespace
