/*
 * Checks that a track line splits at each separator into five positional fields, and joins back.
 * There is no escaping, so a separator inside a title moves the later fields along, and what lies
 * beyond the fifth is dropped.
 */
#include "platform/track_line.h"

#include <gtest/gtest.h>

namespace tunedock {
namespace {

struct FieldCase {
    const char* name;
    std::u16string_view line;
    std::array<std::u16string_view, 5> fields;
};

// Each row: a line and the five fields it reads as.
const FieldCase kFieldCases[] = {
    {"all five", u"a.mp3|T|A|c.jpg|G", {u"a.mp3", u"T", u"A", u"c.jpg", u"G"}},
    {"one separator", u"a.mp3|T", {u"a.mp3", u"T", u"", u"", u""}},
    {"empty line", u"", {u"", u"", u"", u"", u""}},
    {"leading separator", u"|T|A", {u"", u"T", u"A", u"", u""}},
    {"no separator", u"song.mp3", {u"song.mp3", u"", u"", u"", u""}},
    {"title holding a separator shifts the rest",
     u"a|Rock|n Roll|Artist|c|G",
     {u"a", u"Rock", u"n Roll", u"Artist", u"c"}},
    {"nothing trimmed", u" a | b ", {u" a ", u" b ", u"", u"", u""}},
};

// Three readers must agree on each row: one field by number, the split fields and the view of the
// line. Missing fields read as empty.
TEST(TrackLine, FieldsByPosition) {
    for (const FieldCase& c : kFieldCases) {
        for (int n = 0; n < 5; ++n) EXPECT_EQ(FieldAt(c.line, n), c.fields[n]) << c.name << ", field " << n;
        TrackFields split = SplitTrackLine(c.line);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(split[n], c.fields[n]) << c.name << ", split field " << n;
        EXPECT_EQ(ViewTrackLine(c.line), c.fields) << c.name;
    }
}

TEST(TrackLine, JoinWritesAllFiveFields) {
    EXPECT_EQ(JoinTrackLine({u"a", u"", u"", u"", u""}), u"a||||");
    // The sixth field is lost in the split, so joining does not restore the original line.
    EXPECT_EQ(JoinTrackLine(SplitTrackLine(u"u|t|a|c|g|extra")), u"u|t|a|c|g");
}

}  // namespace
}  // namespace tunedock
