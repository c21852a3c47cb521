/*
 * Runs a player's Draw against a recording context and compares the calls as text, so no screen or
 * font is needed. The recorder answers handles and text sizes itself, which makes the coordinates
 * repeatable. Beyond the default picture, the tests cover resolution, clean-up of selected and
 * created objects, extreme settings and missing arguments.
 */
#include "preview/preview_draw.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "tests/preview/recording_device_context.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using tunedock::testing::RecordingDeviceContext;

// Through the slot, as a host calls it.
void DrawThroughSlot(CArdvaneExtension& player, CDeviceContext& dc, RECT rect) {
    CArdvaneExtension* host = &player;
    host->Draw(&dc, &rect);
}

// Numbers in the expected strings come from the default player in 800 by 120 at 96 dpi. Changing a
// default, a label or the order of drawing changes them.
TEST(PreviewDraw, DefaultPlayerDrawsEveryPartWithItsPenBrushFontAndColour) {
    CArdvaneExtension player;
    RecordingDeviceContext dc;
    DrawThroughSlot(player, dc, {0, 0, 800, 120});

    // 90 is LOGPIXELSY; the resolution is asked for once and serves the three fonts.
    EXPECT_THAT(dc.CallsTo("GetDeviceCaps"), ElementsAre("GetDeviceCaps(90) -> 96"));
    EXPECT_THAT(dc.CallsTo("CreateFontIndirect"),
                ElementsAre("CreateFontIndirect(Arial,-13,700) -> 4", "CreateFontIndirect(Arial,-13,400) -> 5",
                            "CreateFontIndirect(Arial,-11,700) -> 6"));
    // Order matters: the bar comes first, and each filled part follows its track, which it
    // overlaps. The progress covers 87 of 250 pixels and the volume 88 of 110.
    EXPECT_THAT(dc.CallsTo("FillSolidRect"),
                ElementsAre("FillSolidRect(0,14,800,120,#25252D)", "FillSolidRect(295,99,545,103,#3A3A4A)",
                            "FillSolidRect(295,99,382,103,#F4B83F)", "FillSolidRect(670,50,780,54,#3A3A4A)",
                            "FillSolidRect(670,50,758,54,#FFDA76)"));
    // 6 is EDGE_ETCHED and 2 is BF_TOP, a line along the top of the bar.
    EXPECT_THAT(dc.CallsTo("DrawEdge"), ElementsAre("DrawEdge(0,14,800,120,6,2)"));
    EXPECT_THAT(dc.CallsTo("Ellipse"), ElementsAre("Ellipse(397,40,443,86) pen=#F4B83F brush=#F4B83F"));
    // A corner size equal to the side gives a circle, as 42 on the 42 pixel buttons. The labelled
    // buttons are laid out from the right with gaps of 6, and each is 18 wider than its text: Loop
    // measures 20, so it spans 742 to 780.
    EXPECT_THAT(dc.CallsTo("RoundRect"), ElementsAre("RoundRect(20,28,98,106,16,16) pen=#3A3A4A brush=#20202A",
                                                     "RoundRect(345,42,387,84,42,42) pen=#3A3A4A brush=#20202A",
                                                     "RoundRect(453,42,495,84,42,42) pen=#3A3A4A brush=#20202A",
                                                     "RoundRect(742,82,780,108,26,26) pen=#3A3A4A brush=#20202A",
                                                     "RoundRect(683,82,736,108,26,26) pen=#3A3A4A brush=#20202A",
                                                     "RoundRect(594,82,677,108,26,26) pen=#3A3A4A brush=#20202A"));
    const auto texts = dc.CallsTo("DrawText");
    // The count guards the texts not spelled out below. In their flags 0x25 centres, 0x26 aligns
    // right and 0x8024 cuts a long text with an ellipsis; each is a single line centred
    // vertically.
    EXPECT_THAT(texts, SizeIs(12));
    EXPECT_THAT(texts, Contains("DrawText(\"\u266B\",20,28,98,106,0x25) font=Arial/-13/700 color=#A8A8B3 mode=1"));
    EXPECT_THAT(
        texts, Contains("DrawText(\"Tunedock Fingers\",110,52,240,65,0x8024) font=Arial/-13/700 color=#F7F7FB mode=1"));
    EXPECT_THAT(texts, Contains("DrawText(\"The Rolling Tapes \u2022 Rock\",110,69,240,82,0x8024) "
                                "font=Arial/-13/400 color=#A8A8B3 mode=1"));
    EXPECT_THAT(texts, Contains("DrawText(\"\u25BA\",397,40,443,86,0x25) font=Arial/-11/700 color=#181820 mode=1"));
    EXPECT_THAT(texts, Contains("DrawText(\"03:45\",555,92,580,107,0x26) font=Arial/-11/700 color=#A8A8B3 mode=1"));
    EXPECT_THAT(texts,
                Contains("DrawText(\"Show playlist\",594,82,677,108,0x25) font=Arial/-11/700 color=#F7F7FB mode=1"));
    // The recorder counts half the font height, rounded down, per character: 16 characters at
    // height 13 give 16 * 6 = 96. The times are measured by 00:00, which gives 03:45 its box of 25
    // pixels, 555 to 580.
    EXPECT_THAT(dc.CallsTo("GetTextExtent"),
                ElementsAre("GetTextExtent(\"Tunedock Fingers\") font=Arial/-13/700 -> 96x13",
                            "GetTextExtent(\"The Rolling Tapes \u2022 Rock\") font=Arial/-13/400 -> 144x13",
                            "GetTextExtent(\"00:00\") font=Arial/-11/700 -> 25x11",
                            "GetTextExtent(\"Loop\") font=Arial/-11/700 -> 20x11",
                            "GetTextExtent(\"Shuffle\") font=Arial/-11/700 -> 35x11",
                            "GetTextExtent(\"Show playlist\") font=Arial/-11/700 -> 65x11"));
}

// The heights do not simply grow by 120 / 96: 13 becomes 14 and 11 becomes 10.
TEST(PreviewDraw, FontsFollowTheDevicesResolution) {
    CArdvaneExtension player;
    RecordingDeviceContext dc(120);
    DrawThroughSlot(player, dc, {0, 0, 800, 120});
    EXPECT_THAT(dc.CallsTo("CreateFontIndirect"),
                ElementsAre("CreateFontIndirect(Arial,-14,700) -> 4", "CreateFontIndirect(Arial,-14,400) -> 5",
                            "CreateFontIndirect(Arial,-10,700) -> 6"));
}

TEST(PreviewDraw, EverythingSelectedIsPutBackAndEverythingMadeIsDeleted) {
    CArdvaneExtension player;
    RecordingDeviceContext dc;
    DrawThroughSlot(player, dc, {0, 0, 800, 120});
    EXPECT_THAT(dc.BalanceProblems(), IsEmpty());
    // The seven shapes are the ellipse and the six rounded rectangles, which makes 17 objects in
    // total.
    EXPECT_EQ(dc.CreatedCount(), 3 + 2 * 7) << "three fonts, a pen and a brush for each of seven shapes";
    // The second call hands back the mode that the first one answered, so the host finds its
    // context as it was.
    EXPECT_THAT(dc.CallsTo("SetBkMode"), ElementsAre("SetBkMode(1) -> 2", "SetBkMode(2) -> 1"));
    // The last colour call restores the host's black; its answer is the colour of the text drawn
    // last.
    EXPECT_EQ(dc.CallsTo("SetTextColor").back(), "SetTextColor(#000000) -> #F7F7FB");

    // A context left untidy on purpose: without it, an empty problem list above could also mean
    // that the check finds nothing.
    RecordingDeviceContext careless;
    careless.SelectObject(careless.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    careless.SetTextColor(RGB(1, 2, 3));
    EXPECT_THAT(careless.BalanceProblems(),
                ElementsAre("pen 4 not deleted", "pen 4 still selected", "text colour left at #010203"))
        << "the balance check itself notices what is left behind";
}

TEST(PreviewDraw, ExtremeSettingsAndRectanglesDrawWithoutFault) {
    // The full int range has a width that does not fit an int; the others are inverted, empty and
    // a single pixel.
    const RECT rects[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {0, 0, 0, 0}, {5, 5, 6, 6}};
    for (int extreme : {INT_MAX, INT_MIN}) {
        CArdvaneExtension player;
        player.m_nFontSize = player.m_nOpacity = player.m_nBorderRadius = player.m_nCoverSize = extreme;
        player.m_nIconSize = player.m_nButtonRadius = player.m_nPaddingH = player.m_nPaddingV = extreme;
        // Far longer than the face name field of a LOGFONTW, so the name has to be cut when the
        // font is made.
        player.m_strFontName = std::u16string(1000, u'f');
        player.m_strLoopLabel = std::u16string(100000, u'l');
        // Separators alone, more than five fields need: the title and the other fields are empty.
        player.m_arrTracks = {u"|||||||"};
        for (const RECT& rect : rects) {
            RecordingDeviceContext dc;
            DrawThroughSlot(player, dc, rect);
            EXPECT_THAT(dc.BalanceProblems(), IsEmpty());
            // Parts are not skipped when there is no room: the number of texts is the same as for
            // the default player.
            EXPECT_THAT(dc.CallsTo("DrawText"), SizeIs(12));
        }
    }
}

TEST(PreviewDraw, NoContextOrNoRectangleDrawsNothing) {
    CArdvaneExtension player;
    RecordingDeviceContext dc;
    RECT rect{0, 0, 800, 120};
    player.Draw(nullptr, &rect);
    player.Draw(&dc, nullptr);
    // One missing argument is enough to stop before the first call, even the question for the
    // resolution.
    EXPECT_THAT(dc.Calls(), IsEmpty());
}

}  // namespace
