// The one pass over decoded sound, on made-up streams: the length limit,
// failures, the waveform's slices and their byte scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "analysis/analyser.h"
#include "analysis/peak_bins.h"
#include "tests/analysis/test_streams.h"

namespace {

using tunedock::analysis::AnalyseStream;
using tunedock::analysis::AnalysisResult;
using tunedock::analysis::kPeakCount;
using tunedock::analysis::PeakBins;
using tunedock::analysis::PeakByte;
using tunedock::testing::ScriptedStream;
using tunedock::testing::StreamScript;

// So many frames that only the length limit can end the decoding.
constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();
// Silence at a low rate in one-minute blocks keeps six hours quick.
constexpr int kRate = 1000;
// 21,600 seconds at 1000 frames each: 21,600,000 frames.
constexpr std::uint64_t kSixHours = 6ull * 3600 * kRate;

// A block holds 60,000 frames, one minute, so six hours fill exactly 360 blocks. No sample
// function is set, which leaves the stream silent.
StreamScript SilenceOf(std::uint64_t frames, double declaredSeconds = 0) {
    StreamScript script;
    script.sampleRate = kRate;
    script.channels = 1;
    script.frames = frames;
    script.blockFrames = std::size_t{60} * kRate;
    script.declaredSeconds = declaredSeconds;
    return script;
}

// The limit itself is still allowed; only more than six hours is refused. An endless stream has
// used up the limit after 360 blocks and passes it with block 361, so a decoder asked for more
// than that was not stopped in time.
TEST(Analyser, SixHoursIsTheLongestTrackAndDecodingStopsOnceItIsPassed) {
    struct Case {
        const char* what;
        StreamScript script;
        bool analysed;
        std::size_t mostBlocks;  // pulled from the decoder
    };
    // The last two cases must be refused on the declared length alone, with no block pulled. The
    // final one really holds 1000 frames, a single second, and is still refused because it
    // declares seven hours.
    const Case cases[] = {
        {"exactly six hours", SilenceOf(kSixHours), true, 361},
        {"endless, declaring nothing", SilenceOf(kEndless), false, 361},
        {"declared longer", SilenceOf(kEndless, 6 * 3600 + 0.5), false, 0},
        {"declared longer, really short", SilenceOf(kRate, 7 * 3600), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedStream stream(c.script);
        AnalysisResult result = AnalyseStream(stream);
        EXPECT_EQ(result.analysis.has_value(), c.analysed);
        EXPECT_LE(stream.BlocksGiven(), c.mostBlocks);
        if (c.analysed) {
            // Stops the test here with the reason, since the next line reads through the optional.
            ASSERT_TRUE(result.analysis) << result.failure;
            EXPECT_DOUBLE_EQ(result.analysis->seconds, 6 * 3600);
        } else {
            EXPECT_EQ(result.failure, "longer than 6 hours");
        }
    }
}

// Blocks decoded before a failure do not count: the first stream breaks off after three and must
// still give no analysis. Its own message is passed on unchanged, while the other four reasons
// come from the analyser.
TEST(Analyser, AFailingStreamGivesNoAnalysisAndItsReason) {
    StreamScript failing;
    failing.failAfterBlocks = 3;
    failing.failure = "cannot decode: Invalid data found when processing input";
    StreamScript empty;
    empty.frames = 0;
    StreamScript partial;
    partial.partialFrame = true;
    StreamScript noRate;
    noRate.sampleRate = 0;
    StreamScript noChannels;
    noChannels.channels = 0;
    const std::pair<StreamScript, std::string> cases[] = {
        {failing, failing.failure},
        {empty, "no sound could be decoded"},
        {partial, "the decoder gave a partial frame"},
        {noRate, "no sample rate or channels"},
        {noChannels, "no sample rate or channels"},
    };
    for (const auto& [script, reason] : cases) {
        ScriptedStream stream(script);
        AnalysisResult result = AnalyseStream(stream);
        EXPECT_FALSE(result.analysis);
        EXPECT_EQ(result.failure, reason);
    }
}

// 168,000 frames at 48,000 a second are 3.5 seconds, which must win over the 10 declared.
TEST(Analyser, LengthComesFromTheDecodedFramesNotTheDeclaredOne) {
    StreamScript script;
    script.frames = 48000 * 3 + 24000;
    script.declaredSeconds = 10;
    // A sine of 0.05 radians a frame takes about 126 frames a cycle, so samples fall very near its
    // top. The true peak is then close to 20 * log10(0.25), about -12.04 dB, within the 0.1
    // allowed below.
    script.sample = [](std::uint64_t frame, int) { return 0.25f * std::sin(static_cast<float>(frame) * 0.05f); };
    ScriptedStream stream(script);
    AnalysisResult result = AnalyseStream(stream);
    ASSERT_TRUE(result.analysis) << result.failure;
    EXPECT_DOUBLE_EQ(result.analysis->seconds, 3.5);
    EXPECT_TRUE(std::isfinite(result.analysis->integratedLufs));
    EXPECT_NEAR(result.analysis->truePeakDbtp, 20 * std::log10(0.25), 0.1);
}

// Zero amplitude has no finite level in decibels, so both figures are minus infinity, not some low
// number, and code that uses them has to expect that.
TEST(Analyser, SilenceHasNoLoudnessAndFlatPeaks) {
    ScriptedStream stream(StreamScript{});
    AnalysisResult result = AnalyseStream(stream);
    ASSERT_TRUE(result.analysis) << result.failure;
    EXPECT_EQ(result.analysis->integratedLufs, -HUGE_VAL);
    EXPECT_EQ(result.analysis->truePeakDbtp, -HUGE_VAL);
    for (std::uint8_t peak : result.analysis->peaks) EXPECT_EQ(peak, 0);
}

// Each slice against the loudest sample of its own frames, found the slow way:
// exact while the bins fit the store, and within one bin's width of the
// slice once they have been merged.
TEST(PeakBins, SlicesHoldTheLoudestSampleOfTheirFrames) {
    struct Case {
        std::uint64_t frames;
        std::size_t bins;
        std::size_t blockFrames;
        bool exact;
    };
    const Case cases[] = {
        {30'001, PeakBins::kDefaultBins, 4096, true},  // every bin one frame
        {300, PeakBins::kDefaultBins, 7, true},        // fewer frames than slices
        {1'000'003, PeakBins::kDefaultBins, 1153, false},
        {50'000, 2048, 100'000, false},  // merged many times, one block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Seeding with the frame count gives a case the same samples on each run, so a failure can
        // be repeated.
        std::mt19937 random(static_cast<unsigned>(c.frames));
        std::uniform_real_distribution<float> level(-1.0f, 1.0f);
        std::vector<float> samples(c.frames * 2);
        // The product of three levels is mostly small and seldom near 1. Loud samples are thus
        // rare, and a slice that loses one or takes one from too far away stands out.
        for (float& sample : samples) sample = level(random) * level(random) * level(random);
        PeakBins bins(c.bins);
        // The last block may be shorter. Samples are interleaved in two channels, so frame
        // positions are doubled to reach the sample.
        for (std::size_t at = 0; at < c.frames; at += c.blockFrames) {
            std::size_t frames = std::min<std::size_t>(c.blockFrames, c.frames - at);
            bins.Add(std::span<const float>(samples).subspan(at * 2, frames * 2), 2);
        }
        ASSERT_EQ(bins.Frames(), c.frames);
        const std::array<float, kPeakCount> slices = bins.Slices();
        // How far a merged bin may reach past a slice's edge.
        const std::uint64_t slack = c.exact ? 0 : 2 * c.frames / c.bins + 1;
        // For 50,000 frames in 2048 bins the slack above is 2 * 50,000 / 2048 + 1 = 49 frames; in
        // the exact cases it is 0, and the two bounds below become one value.
        for (std::size_t i = 0; i < kPeakCount; ++i) {
            auto loudest = [&](std::uint64_t from, std::uint64_t to) {
                float peak = 0;
                for (std::uint64_t f = from; f < to; ++f)
                    peak = std::max({peak, std::fabs(samples[2 * f]), std::fabs(samples[2 * f + 1])});
                return peak;
            };
            const std::uint64_t start = i * c.frames / kPeakCount;
            // With 300 frames neighbouring slices start at the same frame, and the plain division
            // could give an empty range; each slice covers at least one frame.
            const std::uint64_t end = std::max((i + 1) * c.frames / kPeakCount, start + 1);
            const float own = loudest(start, end);
            // The comparison comes before the subtraction because these are unsigned: near the
            // start it would wrap round to a huge number.
            const float reach = loudest(start > slack ? start - slack : 0, std::min(end + slack, c.frames));
            // The lower bound catches a lost peak, the upper one a peak taken from frames beyond
            // the slack.
            EXPECT_GE(slices[i], own) << "slice " << i;
            EXPECT_LE(slices[i], reach) << "slice " << i;
        }
    }
}

// A stream without frames must not leave the slices unset.
TEST(PeakBins, NothingAddedGivesSilentSlices) {
    PeakBins bins;
    for (float slice : bins.Slices()) EXPECT_EQ(slice, 0.0f);
}

TEST(PeakByte, DecibelsFromTheFloorToFullScale) {
    // The floor is -48 dB, and the byte is the share of those 48 dB times 255, rounded to nearest.
    // For -12 dB that is 36 / 48 * 255 = 191.25, so 191; for -20 dB it is 28 / 48 * 255 = 148.75,
    // so 149, where cutting off would give 148. Values outside the range are clamped at both ends,
    // and not-a-number counts as silence.
    const std::pair<float, int> cases[] = {
        {0.0f, 0},
        {std::nanf(""), 0},
        {1e-6f, 0},                           // far below the floor
        {std::pow(10.0f, -48.0f / 20), 0},    // the floor itself
        {std::pow(10.0f, -12.0f / 20), 191},  // -12 dBFS: three quarters up
        {0.5f, 223},                          // -6.02 dBFS
        {0.1f, 149},                          // -20 dBFS
        {1.0f, 255},
        {1.5f, 255},  // over full scale, as lossy decoding gives
        {std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& [amplitude, byte] : cases) EXPECT_EQ(PeakByte(amplitude), byte) << amplitude;
}

}  // namespace
