/*
 * Turns one glyph of a font file into SVG path text in three steps that share nothing but the
 * outline handed along. CreateGlyphPath fetches the outline and moves it towards the origin,
 * CentreInIconBox shifts it in place, and WriteSvgPath prints it. The order matters: centring adds
 * half the spare room without subtracting the smallest x and y, so it counts on the outline
 * already starting at 0.
 */
#include "icons/glyph_path.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "icons/font_source.h"

namespace tunedock {
namespace {

void AppendInt(std::u16string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its error code needs no check.
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* c = digits; c != end; ++c) out += static_cast<char16_t>(*c);
}

void AppendPoint(std::u16string& out, OutlinePoint point) {
    AppendInt(out, point.x);
    out += u' ';
    AppendInt(out, point.y);
}

struct Bounds {
    std::int32_t minX, minY, maxX, maxY;
};

// Needs at least one point, which both callers check first. Bézier control points count too, so
// the box can be larger than the drawn curve.
Bounds BoundsOf(const GlyphOutline& outline) {
    Bounds bounds{outline.points[0].x, outline.points[0].y, outline.points[0].x, outline.points[0].y};
    for (const OutlinePoint& p : outline.points) {
        bounds.minX = std::min(bounds.minX, p.x);
        bounds.minY = std::min(bounds.minY, p.y);
        bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.maxY = std::max(bounds.maxY, p.y);
    }
    return bounds;
}

}  // namespace

std::int32_t RoundToInt(double x) {
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // NaN must leave here, since clamp would pass it on to a cast that is undefined for it.
    if (std::isnan(x)) return 0;
    double rounded = x > 0 ? std::trunc(x + 0.5) : x < 0 ? std::trunc(x - 0.5) : 0.0;
    // Clamping has to precede the cast, because converting an out-of-range double is undefined;
    // 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int32_t>(std::clamp(rounded, kLow, kHigh));
}

std::optional<GlyphOutline> CreateGlyphPath(char16_t codeUnit, std::u16string_view fontFile) {
    if (codeUnit == 0 || fontFile.empty()) return std::nullopt;
    GlyphOutline outline = CurrentFontSource().LayOutGlyph(fontFile, codeUnit);
    if (outline.Empty()) return std::nullopt;
    Bounds bounds = BoundsOf(outline);
    // A minX of 120 puts the leftmost point at 0; a minX of 1300 is capped to 1000 and leaves it
    // at 300.
    std::int32_t dx = std::min(bounds.minX, kGlyphLayoutBox);
    std::int32_t dy = std::min(bounds.minY, kGlyphLayoutBox);
    for (OutlinePoint& p : outline.points) p = {p.x - dx, p.y - dy};
    return outline;
}

void CentreInIconBox(GlyphOutline& outline) {
    if (outline.Empty()) return;
    Bounds bounds = BoundsOf(outline);
    // Subtracting as doubles keeps far-apart coordinates from overflowing 32 bits.
    double width = static_cast<double>(bounds.maxX) - bounds.minX;
    double height = static_cast<double>(bounds.maxY) - bounds.minY;
    if (width >= kIconBox) return;
    // A 600 by 800 outline moves by 212 and 112.
    double dx = (kIconBox - width) * 0.5;
    double dy = (kIconBox - height) * 0.5;
    for (OutlinePoint& p : outline.points) p = {RoundToInt(p.x + dx), RoundToInt(p.y + dy)};
}

std::u16string WriteSvgPath(const GlyphOutline& outline) {
    const std::size_t count = std::min(outline.points.size(), outline.types.size());
    std::u16string out;
    out.reserve(count * 10);
    bool open = false;
    for (std::size_t i = 0; i < count; ++i) {
        // 0x31 becomes 0x01, so marked points reach the same cases as plain ones.
        const int type = outline.types[i] & ~kPathMarkerBits;
        const bool bezier = type == kPathBezier || type == (kPathBezier | kPathCloseFlag);
        if (bezier && i + 2 >= count) break;  // a run cut short at the end is dropped
        if (i > 0) out += u' ';
        const OutlinePoint& point = outline.points[i];
        switch (type) {
            case kPathStart:
                if (open) out += u"Z ";
                out += u'M';
                AppendPoint(out, point);
                open = true;
                break;
            case kPathLine:
                out += u'L';
                AppendPoint(out, point);
                break;
            case kPathLine | kPathCloseFlag:
                out += u'L';
                AppendPoint(out, point);
                out += u"Z ";
                open = false;
                break;
            case kPathBezier:
            case kPathBezier | kPathCloseFlag:
                out += u'C';
                AppendPoint(out, point);
                out += u", ";
                AppendPoint(out, outline.points[i + 1]);
                out += u", ";
                AppendPoint(out, outline.points[i + 2]);
                // With the loop's own step this passes the whole run; the type bytes of its last
                // two points are not read.
                i += 2;
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace tunedock
