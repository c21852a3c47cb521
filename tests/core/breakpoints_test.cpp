// Five sizes per breakpoint: recording, switching and reading records.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

namespace {

// The fields stand in the order of a record's text, so "9|5" sets fontSize and paddingH.
struct Sizes {
    int fontSize, paddingH, paddingV, iconSize, coverSize;
    bool operator==(const Sizes&) const = default;
};

Sizes CurrentSizes(const CArdvaneExtension& p) {
    return {p.m_nFontSize, p.m_nPaddingH, p.m_nPaddingV, p.m_nIconSize, p.m_nCoverSize};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sizes. A
// failed comparison then prints in the form of a record.
void PrintTo(const Sizes& s, std::ostream* out) {
    *out << s.fontSize << "|" << s.paddingH << "|" << s.paddingV << "|" << s.iconSize << "|" << s.coverSize;
}

const Sizes kDefaults{10, 20, 14, 20, 78};

TEST(Breakpoints, SwitchingToABreakpointWithoutRecordKeepsTheValues) {
    CArdvaneExtension p;
    p.LoadBreakpointData(768, 0);
    EXPECT_EQ(p.m_nBreakpoint, 768);
    EXPECT_EQ(CurrentSizes(p), kDefaults);
    // The one record is that of -1, made with the object. Loading adds none for 768; only the
    // store below does.
    EXPECT_EQ(p.m_mapBreakpoints.size(), 1u);
    p.StoreBreakpointData();
    EXPECT_EQ(p.m_mapBreakpoints.at(u"768"), u"10|20|14|20|78");
}

TEST(Breakpoints, SwitchingBringsEachBreakpointsRecordBack) {
    CArdvaneExtension p;
    p.LoadBreakpointData(768, 0);
    p.m_nFontSize = 14;
    p.StoreBreakpointData();
    p.LoadBreakpointData(-1, 0);
    EXPECT_EQ(p.m_nFontSize, 10);
    // The second argument differs from the earlier call, yet the same record comes back.
    p.LoadBreakpointData(768, 12345);
    EXPECT_EQ(p.m_nFontSize, 14);
}

TEST(Breakpoints, SwitchingSavesNothing) {
    CArdvaneExtension p;
    p.LoadBreakpointData(480, 0);
    p.m_nPaddingH = 3;
    p.LoadBreakpointData(600, 0);
    EXPECT_EQ(p.m_nPaddingH, 3) << "no record for 600, so the values shown before stay";
    p.LoadBreakpointData(-1, 0);
    EXPECT_EQ(p.m_nPaddingH, 20);
    p.LoadBreakpointData(480, 0);
    // The 3 set under 480 was never stored, so leaving 480 lost it once the record of -1 was
    // loaded.
    EXPECT_EQ(p.m_mapBreakpoints, (StringMap{{u"-1", u"10|20|14|20|78"}}));
    EXPECT_EQ(p.m_nPaddingH, 20) << "480 never got a record of its own";
}

TEST(Breakpoints, RecordFieldsReadLikeAtoi) {
    struct Case {
        const char* name;
        std::u16string record;
        Sizes expected;
    };
    // An empty field keeps its place: in "12||8||" the 8 is the third field and sets paddingV,
    // while paddingH stays at 20.
    const Case cases[] = {
        {"empty fields are skipped", u"12||8||", {12, 20, 8, 20, 78}},
        {"letters read as 0", u"abc|1|2|3|4", {0, 1, 2, 3, 4}},
        {"leading spaces", u"  14|20|14|20|78", {14, 20, 14, 20, 78}},
        {"fewer fields", u"9|5", {9, 5, 14, 20, 78}},
        {"digits then text", u"11px|-3|+7|x|2", {11, -3, 7, 0, 2}},
        {"empty record changes nothing", u"", kDefaults},
    };
    for (const Case& c : cases) {
        CArdvaneExtension p;
        p.m_mapBreakpoints[u"600"] = c.record;
        p.LoadBreakpointData(600, 0);
        EXPECT_EQ(CurrentSizes(p), c.expected) << c.name;
    }
}

// Both keys would read as the number 768, but records are looked up by the text "768", so neither
// is found.
TEST(Breakpoints, KeysCompareExactly) {
    CArdvaneExtension p;
    p.m_mapBreakpoints[u"0768"] = u"30|30|30|30|30";
    p.m_mapBreakpoints[u" 768"] = u"30|30|30|30|30";
    p.LoadBreakpointData(768, 0);
    EXPECT_EQ(CurrentSizes(p), kDefaults);
}

}  // namespace
