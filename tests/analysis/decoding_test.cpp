// Real files of every type through FFmpeg: the analysis's figures against
// ffmpeg's own EBU R 128 measurement of the same file, lengths, the
// waveform's silent half, and the files that do not decode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <regex>

#include "analysis/analyser.h"
#include "tests/analysis/test_streams.h"
#include "tests/support/run_process.h"

namespace {

using tunedock::analysis::AnalyseFile;
using tunedock::analysis::AnalysisResult;
using tunedock::analysis::FfmpegDecoder;
using tunedock::analysis::kPeakCount;
using tunedock::testing::AnalysisTrack;
using tunedock::testing::RunProcess;
using tunedock::testing::TemporaryFolder;

struct Reference {
    double lufs;
    double truePeakDbtp;
};

// ffmpeg's ebur128 filter (its own implementation, not libebur128), read from
// the summary it prints at the end.
Reference FfmpegFigures(const std::string& path) {
    auto result = RunProcess({TUNEDOCK_FFMPEG, "-nostdin", "-hide_banner", "-nostats", "-i", path, "-af",
                              "ebur128=peak=true", "-f", "null", "-"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string summary = result.err.substr(std::min(result.err.find("Summary:"), result.err.size()));
    std::smatch lufs, peak;
    EXPECT_TRUE(std::regex_search(summary, lufs, std::regex(R"(I:\s+(-?[0-9.]+) LUFS)"))) << summary;
    EXPECT_TRUE(std::regex_search(summary, peak, std::regex(R"(Peak:\s+(-?[0-9.]+) dBFS)"))) << summary;
    if (lufs.empty() || peak.empty()) return {NAN, NAN};
    return {std::stod(lufs[1]), std::stod(peak[1])};
}

struct TypeCase {
    const char* file;
    double seconds;
    // Lossy coders end on a whole frame: FFmpeg decodes AAC's last one whole,
    // its padding too (1,024 samples at most).
    double secondsTolerance;
    int peakByte;  // every slice's, within 2, for a steady tone; -1 for noise
};

const TypeCase kTypes[] = {
    {"tone.wav", 3.0, 0, 223},      // 1 kHz at -6 dBFS, 48 kHz stereo PCM
    {"noise.flac", 3.0, 0, -1},     // pink noise, 44.1 kHz mono
    {"tone.oga", 3.0, 0, 149},      // 1 kHz at -20 dBFS, FLAC in Ogg, 32 kHz mono
    {"tone.mp3", 3.0, 0.03, 199},   // 440 Hz at -10.5 dBFS, 48 kHz stereo
    {"noise.ogg", 3.0, 0.03, -1},   // Vorbis, white noise
    {"noise.opus", 3.0, 0.03, -1},  // Opus, pink noise
    {"tone.m4a", 3.0, 0.03, 191},   // AAC, 660 Hz at -12 dBFS, 44.1 kHz stereo
};

TEST(Decoding, EveryTypeMeasuresAsFfmpegDoes) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.file);
        const std::string path = AnalysisTrack(c.file);
        AnalysisResult result = AnalyseFile(path, FfmpegDecoder());
        ASSERT_TRUE(result.analysis) << result.failure;
        const Reference reference = FfmpegFigures(path);
        // ffmpeg prints one decimal and measures at 48 kHz (it resamples the
        // others first), hence the margins.
        EXPECT_NEAR(result.analysis->integratedLufs, reference.lufs, 0.1);
        EXPECT_NEAR(result.analysis->truePeakDbtp, reference.truePeakDbtp, 0.15);
        EXPECT_NEAR(result.analysis->seconds, c.seconds, c.secondsTolerance + 1e-9);
        if (c.peakByte < 0) continue;
        for (std::size_t i = 8; i + 8 < kPeakCount; ++i)
            EXPECT_NEAR(result.analysis->peaks[i], c.peakByte, 2) << "slice " << i;
    }
}

TEST(Decoding, ALouderTrackDrawsAHigherWaveform) {
    AnalysisResult loud = AnalyseFile(AnalysisTrack("tone.wav"), FfmpegDecoder());
    AnalysisResult quiet = AnalyseFile(AnalysisTrack("tone.oga"), FfmpegDecoder());
    ASSERT_TRUE(loud.analysis && quiet.analysis);
    EXPECT_GT(loud.analysis->integratedLufs, quiet.analysis->integratedLufs + 13);
    EXPECT_GT(loud.analysis->peaks[500], quiet.analysis->peaks[500] + 60);
}

TEST(Decoding, ASilentFirstHalfDrawsAsNothing) {
    AnalysisResult result = AnalyseFile(AnalysisTrack("silent-first-half.flac"), FfmpegDecoder());
    ASSERT_TRUE(result.analysis) << result.failure;
    EXPECT_DOUBLE_EQ(result.analysis->seconds, 4.0);
    for (std::size_t i = 0; i < kPeakCount; ++i) {
        if (i < kPeakCount / 2)
            EXPECT_EQ(result.analysis->peaks[i], 0) << "slice " << i;
        else
            EXPECT_NEAR(result.analysis->peaks[i], 223, 2) << "slice " << i;
    }
}

// As players do: the damaged frames are left out, the rest is measured.
TEST(Decoding, DamagedSoundInTheMiddleIsPassedOver) {
    AnalysisResult result = AnalyseFile(AnalysisTrack("damaged-middle.m4a"), FfmpegDecoder());
    ASSERT_TRUE(result.analysis) << result.failure;
    EXPECT_GT(result.analysis->seconds, 2.5);
    EXPECT_LT(result.analysis->seconds, 3.0);
    EXPECT_NEAR(result.analysis->integratedLufs, -12.6, 0.2);
}

TEST(Decoding, FilesThatDoNotDecodeGiveAReasonAndNoAnalysis) {
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe.mp3").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {AnalysisTrack("empty.mp3"), "not a file the decoder knows"},
        {AnalysisTrack("garbage.mp3"), "not a file the decoder knows"},
        {AnalysisTrack("truncated.m4a"), "not a file the decoder knows"},
        {AnalysisTrack("header-only.wav"), "no sound could be decoded"},
        {AnalysisTrack("declares-seven-hours.flac"), "longer than 6 hours"},
        {folder / "missing.mp3", "No such file or directory"},
        {folder.Path(), "not a regular file"},
        {folder / "pipe.mp3", "not a regular file"},  // and never waited for
    };
    for (const auto& [path, reason] : cases) {
        AnalysisResult result = AnalyseFile(path, FfmpegDecoder());
        EXPECT_FALSE(result.analysis) << path;
        EXPECT_THAT(result.failure, ::testing::HasSubstr(reason)) << path;
    }
}

}  // namespace
