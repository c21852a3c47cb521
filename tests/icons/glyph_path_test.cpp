// Placing an outline in the icon box and writing it as path data.
#include "icons/glyph_path.h"

#include <gtest/gtest.h>

#include "tests/icons/icon_test_support.h"

namespace tunedock {
namespace {

using testing::Square;

TEST(GlyphPath, RoundToIntHalvesAwayFromZero) {
    const std::pair<double, int> cases[] = {
        {0.0, 0},   {0.4, 0},  {0.5, 1},     {1.5, 2},           {-0.5, -1},
        {-1.5, -2}, {-0.4, 0}, {461.5, 462}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
    for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundToInt(x), rounded) << x;
}

TEST(GlyphPath, WorkedExampleOfTheWriter) {
    GlyphOutline square = Square(0, 0, 100);
    CentreInIconBox(square);
    EXPECT_EQ(WriteSvgPath(square), u"M462 462 L562 462 L562 562 L462 562Z ");
}

TEST(GlyphPath, ContoursEndingWithCurvesAndLines) {
    GlyphOutline outline;
    outline.Add({0, 0}, 0x00);
    outline.Add({10, 0}, 0x01 | 0x20);  // marker bits are ignored
    outline.Add({20, 5}, 0x03);
    outline.Add({20, 15}, 0x03);
    outline.Add({10, 20}, 0x83);  // the close flag of a curve's end point is not read
    outline.Add({30, 30}, 0x00);
    outline.Add({40, 30}, 0x07);  // an unknown type writes nothing
    outline.Add({40, -40}, 0x81);
    outline.Add({50, 50}, 0x00);
    outline.Add({60, 50}, 0x01);
    EXPECT_EQ(WriteSvgPath(outline), u"M0 0 L10 0 C20 5, 20 15, 10 20 Z M30 30  L40 -40Z  M50 50 L60 50");
    outline.Add({70, 50}, 0x03);  // a curve cut short at the end
    EXPECT_EQ(WriteSvgPath(outline), u"M0 0 L10 0 C20 5, 20 15, 10 20 Z M30 30  L40 -40Z  M50 50 L60 50");
    EXPECT_EQ(WriteSvgPath(GlyphOutline()), u"");
}

TEST(GlyphPath, CentringOnlyWhenNarrowerThanTheBox) {
    struct Case {
        GlyphOutline outline;
        std::u16string path;
    };
    const Case cases[] = {
        {Square(0, 0, 1023), u"M1 1 L1024 1 L1024 1024 L1 1024Z "},  // half a pixel rounds away from zero
        {Square(0, 0, 1024), u"M0 0 L1024 0 L1024 1024 L0 1024Z "},
        {Square(-10, 40, 1100), u"M-10 40 L1090 40 L1090 1140 L-10 1140Z "},  // not moved at all
    };
    for (Case c : cases) {
        CentreInIconBox(c.outline);
        EXPECT_EQ(WriteSvgPath(c.outline), c.path);
    }
}

TEST(GlyphPath, OutlineMovesToTheOriginButNoFurtherThanTheLayoutBox) {
    testing::FakeFontSource source;
    struct Case {
        GlyphOutline outline;
        OutlinePoint firstPoint;
    };
    const Case cases[] = {
        {Square(300, 250, 400), {0, 0}},
        {Square(-20, 990, 100), {0, 0}},
        {Square(200, 1500, 100), {0, 500}},  // entirely below y = 1000: the offset beyond 1000 stays
        {Square(2000, 1200, 100), {1000, 200}},
    };
    for (const Case& c : cases) {
        source.outline = c.outline;
        std::optional<GlyphOutline> placed = CreateGlyphPath(u'x', u"font.ttf");
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->points[0], c.firstPoint);
        EXPECT_EQ(placed->types, c.outline.types);
    }
    EXPECT_FALSE(CreateGlyphPath(0, u"font.ttf")) << "no glyph";
    EXPECT_FALSE(CreateGlyphPath(u'x', u"")) << "no font file";
    EXPECT_EQ(source.requests.size(), 4u);
    source.outline = GlyphOutline();
    EXPECT_FALSE(CreateGlyphPath(u'x', u"font.ttf")) << "an empty outline";
}

}  // namespace
}  // namespace tunedock
