// A glyph outline as points with type bytes: the shape that font files give
// and that the SVG path writer reads.
#pragma once

#include <cstdint>
#include <vector>

namespace tunedock {

// Point types; a cubic Bézier segment is a run of three kBezier points
// (two control points, then the end point).
constexpr std::uint8_t kPathStart = 0x00;
constexpr std::uint8_t kPathLine = 0x01;
constexpr std::uint8_t kPathBezier = 0x03;
constexpr std::uint8_t kPathMarkerBits = 0x30;  // set by some outline sources, ignored
constexpr std::uint8_t kPathCloseFlag = 0x80;   // on the last point of a closed contour

struct OutlinePoint {
    std::int32_t x;  // to the right
    std::int32_t y;  // downward
    bool operator==(const OutlinePoint&) const = default;
};

// One type byte per point.
struct GlyphOutline {
    std::vector<OutlinePoint> points;
    std::vector<std::uint8_t> types;

    bool Empty() const { return points.empty(); }
    void Add(OutlinePoint point, std::uint8_t type) {
        points.push_back(point);
        types.push_back(type);
    }
};

}  // namespace tunedock
