// The picture of the player bar as boxes, colours and texts: pure arithmetic
// on the settings, the text extents and the rectangle, drawn elsewhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tunedock/extension.h>

#include "preview/preview_fonts.h"

namespace tunedock {

// What each item of the picture shows, for those who look for one.
enum class PreviewPart {
    Bar,
    BarEdge,
    Cover,
    CoverSymbol,
    Title,
    ArtistLine,
    PlayButton,
    PlaySymbol,
    PreviousButton,
    NextButton,
    PreviousSymbol,
    NextSymbol,
    ElapsedTime,
    Duration,
    SeekTrack,
    SeekProgress,
    VolumeSymbol,
    VolumeTrack,
    VolumeLevel,
    LoopButton,
    LoopLabel,
    ShuffleButton,
    ShuffleLabel,
    PlaylistButton,
    PlaylistLabel,
};

// A rectangle filled with one colour.
struct PreviewFill {
    RECT box;
    COLORREF color;
};

// An etched line along the top edge of the box.
struct PreviewEdge {
    RECT box;
};

// Outlined and filled; a rounded rectangle with the given corner ellipse, or
// an ellipse.
struct PreviewShape {
    RECT box;
    COLORREF fill;
    COLORREF outline;
    bool ellipse;
    int cornerWidth;
    int cornerHeight;
};

struct PreviewText {
    RECT box;
    std::u16string text;
    PreviewFont font;
    COLORREF color;
    unsigned format;  // DT_ flags
};

struct PreviewItem {
    PreviewPart part;
    std::variant<PreviewFill, PreviewEdge, PreviewShape, PreviewText> drawing;
};

struct PreviewLayout {
    std::vector<PreviewItem> items;  // in drawing order

    // The item showing part; null when the picture has none.
    const PreviewItem* Find(PreviewPart part) const;
};

// Width and height of a text in one of the three fonts.
using PreviewMeasure = std::function<SIZE(PreviewFont font, std::u16string_view text)>;

// Left/right and top/bottom swapped where reversed.
RECT NormalizedRect(const RECT& rect);

// The player bar laid along the bottom of rect (normalised first). Nothing
// is clipped: in a rectangle too small for it the parts overlap.
PreviewLayout LayOutPreview(const CArdvaneExtension& settings, const RECT& rect, const PreviewMeasure& measure);

}  // namespace tunedock
