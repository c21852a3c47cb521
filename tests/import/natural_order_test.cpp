/*
 * Checks the order in which names sort, the number read from a track tag, and the wording of the
 * import's closing counts.
 */
#include <gtest/gtest.h>

#include "import/import_summary.h"
#include "import/natural_order.h"
#include "platform/text.h"

namespace {

using tunedock::import::CompareNatural;
using tunedock::import::kNoNumber;
using tunedock::import::LeadingNumber;

TEST(NaturalOrder, DigitRunsCompareByValue) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
    };
    // The first run that differs decides, so disc1 track9 precedes disc2 track1; 007 counts as 7;
    // a name that begins another comes before it.
    for (const Case& c : {Case{u"track 2", u"track 10"}, Case{u"Track 2", u"track 3"}, Case{u"a9", u"a10b"},
                          Case{u"disc1 track9", u"disc2 track1"}, Case{u"track 007", u"track 8"},
                          Case{u"Same", u"same"}, Case{u"song", u"song 1"}}) {
        EXPECT_LT(CompareNatural(c.before, c.after), 0) << tunedock::ToUtf8(c.before);
        EXPECT_GT(CompareNatural(c.after, c.before), 0) << tunedock::ToUtf8(c.after);
    }
    EXPECT_EQ(CompareNatural(u"x 1", u"x 1"), 0);
}

TEST(NaturalOrder, TagNumbersAreTheirLeadingDigits) {
    struct Case {
        const char16_t* tag;
        std::uint64_t number;
    };
    // Too many digits for 64 bits give kNoNumber - 1, so a huge number still differs from a tag
    // without one.
    for (const Case& c : {Case{u"2/12", 2}, Case{u"10", 10}, Case{u" 3 ", 3}, Case{u"", kNoNumber},
                          Case{u"A1", kNoNumber}, Case{u"99999999999999999999999", kNoNumber - 1}})
        EXPECT_EQ(LeadingNumber(c.tag), c.number) << tunedock::ToUtf8(c.tag);
}

TEST(ImportSummary, CountsInSingularOrPlural) {
    // Zero takes the plural, as the second line shows.
    EXPECT_EQ(tunedock::import::ImportSummary(9, 5, 1), "9 tracks added, 5 covers written, 1 file skipped");
    EXPECT_EQ(tunedock::import::ImportSummary(1, 0, 2), "1 track added, 0 covers written, 2 files skipped");
}

}  // namespace
