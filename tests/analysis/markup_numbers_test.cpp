// Even loudness and the numbers the page gets: the gain formula, the short
// texts of the markup, and the peaks file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/peaks_file.h"
#include "analysis/track_gain.h"

namespace {

using tunedock::analysis::DurationText;
using tunedock::analysis::GainText;
using tunedock::analysis::kLongestDurationText;
using tunedock::analysis::kLongestGainText;
using tunedock::analysis::kPeaksFileBytes;
using tunedock::analysis::PeaksFileBytes;
using tunedock::analysis::PeaksFileName;
using tunedock::analysis::TrackAnalysis;
using tunedock::analysis::TrackGainDb;

TrackAnalysis Measured(double lufs, double truePeak) {
    TrackAnalysis analysis;
    analysis.seconds = 200;
    analysis.integratedLufs = lufs;
    analysis.truePeakDbtp = truePeak;
    return analysis;
}

TEST(TrackGain, TheTargetUnlessThatWouldPushThePeakPastMinusOne) {
    constexpr double kOff = NAN;
    struct Case {
        double target;  // NaN: off
        double lufs;
        double truePeak;
        double gain;  // NaN: no gain
    };
    const Case cases[] = {
        {-14, -20, -9, 6},                 // target − I: room left under the ceiling
        {-14, -20, -3, 2},                 // −1 − TP: the peak stops it
        {-14, -8, -0.2, -6},               // too loud: lowered, the peak far from it
        {-23, -8, 0.5, -15},               // both lower it; the target lowers more
        {-16, -15, 2.5, -3.5},             // a peak over full scale lowers even a track under the target
        {-18, -18, -1, 0},                 // already there
        {-14, -20, -5, 4},                 // the two rules agree
        {-14, -70, -80, 56},               // quietest measurable: far up, the peak allows it
        {-23, 40, 45, -60},                // beyond any sense: held at the limit
        {kOff, -20, -9, NAN},              // no target, no gain
        {-14, -HUGE_VAL, -HUGE_VAL, NAN},  // silence: nothing to level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target << ", I " << c.lufs << ", TP " << c.truePeak);
        std::optional<double> target = std::isnan(c.target) ? std::nullopt : std::optional<double>(c.target);
        std::optional<double> gain = TrackGainDb(Measured(c.lufs, c.truePeak), target);
        ASSERT_EQ(gain.has_value(), !std::isnan(c.gain));
        if (gain) {
            EXPECT_NEAR(*gain, c.gain, 1e-9);
        }
    }
}

TEST(MarkupNumbers, OneDecimalAndNeverLongerThanPromised) {
    const std::pair<double, const char*> durations[] = {
        {238.44, "238.4"},  {238.45, "238.5"}, {0.04, "0.0"}, {3.0, "3.0"},
        {21600, "21600.0"}, {1e9, "21600.0"},  {-5, "0.0"},   {NAN, "0.0"},
    };
    for (const auto& [seconds, text] : durations) {
        EXPECT_EQ(DurationText(seconds), text);
        EXPECT_LE(DurationText(seconds).size(), kLongestDurationText);
    }
    const std::pair<double, const char*> gains[] = {
        {-3.24, "-3.2"}, {-3.25, "-3.3"}, {6.0, "6.0"},         {-0.04, "0.0"},
        {-1e9, "-60.0"}, {1e9, "60.0"},   {-HUGE_VAL, "-60.0"}, {NAN, "0.0"},
    };
    for (const auto& [db, text] : gains) {
        EXPECT_EQ(GainText(db), text);
        EXPECT_LE(GainText(db).size(), kLongestGainText);
    }
}

TEST(PeaksFile, AHeaderAndOneBytePerSlice) {
    TrackAnalysis analysis = Measured(-14, -1);
    for (std::size_t i = 0; i < analysis.peaks.size(); ++i) analysis.peaks[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> bytes = PeaksFileBytes(analysis);
    ASSERT_EQ(bytes.size(), kPeaksFileBytes);
    EXPECT_LE(bytes.size(), 1536u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{'T', 'D', 'P', 'K', 1, 48, 0x00, 0x04}));
    EXPECT_TRUE(std::equal(analysis.peaks.begin(), analysis.peaks.end(), bytes.begin() + 8));
    EXPECT_EQ(PeaksFileName("My Song.mp3"), "My Song.mp3.peaks");
}

}  // namespace
