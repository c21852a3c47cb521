/*
 * Feeds each decoded block to the peak bins and then to the loudness meter, so a single pass
 * yields the length, the waveform and the loudness. A stream that breaks a check leaves through
 * Failed, which carries a reason and no analysis. AnalyseFile only opens the stream and hands it
 * on.
 */
#include "analysis/analyser.h"

#include <cmath>

#include "analysis/loudness_meter.h"
#include "analysis/peak_bins.h"

namespace tunedock::analysis {
namespace {

AnalysisResult Failed(std::string reason) { return {std::nullopt, std::move(reason)}; }

const char kTooLong[] = "longer than 6 hours";

}  // namespace

AnalysisResult AnalyseStream(AudioStream& stream) {
    const int rate = stream.SampleRate();
    const int channelCount = stream.Channels();
    if (rate <= 0 || channelCount <= 0) return Failed("no sample rate or channels");
    if (stream.DeclaredSeconds() > kLongestSeconds) return Failed(kTooLong);
    const auto channels = static_cast<std::size_t>(channelCount);
    LoudnessMeter meter(channels, static_cast<unsigned long>(rate));
    if (!meter.Valid())
        return Failed("cannot measure " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz");
    const auto longestFrames = static_cast<std::uint64_t>(std::ceil(kLongestSeconds * rate));
    PeakBins peaks;
    for (std::span<const float> block = stream.NextBlock(); !block.empty(); block = stream.NextBlock()) {
        // Samples are interleaved, so a block must hold whole frames: 1023 samples in 2 channels
        // would end halfway through one.
        if (block.size() % channels != 0) return Failed("the decoder gave a partial frame");
        peaks.Add(block, channels);
        // The declared length may be absent or too small, so the frames really decoded are held to
        // the limit too.
        if (peaks.Frames() > longestFrames) return Failed(kTooLong);
        if (!meter.Add(block)) return Failed("cannot measure its loudness");
    }
    // An empty block also ends the loop on an error; without this check a broken file would pass
    // as a shorter track.
    if (!stream.Failure().empty()) return Failed(stream.Failure());
    if (peaks.Frames() == 0) return Failed("no sound could be decoded");

    TrackAnalysis analysis;
    analysis.seconds = static_cast<double>(peaks.Frames()) / rate;
    analysis.integratedLufs = meter.IntegratedLufs();
    analysis.truePeakDbtp = meter.TruePeakDbtp();
    const std::array<float, kPeakCount> slices = peaks.Slices();
    for (std::size_t i = 0; i < kPeakCount; ++i) analysis.peaks[i] = PeakByte(slices[i]);
    return {analysis, {}};
}

AnalysisResult AnalyseFile(const std::string& path, const AudioDecoder& decoder) {
    std::string reason;
    std::unique_ptr<AudioStream> stream = decoder.Open(path, reason);
    if (!stream) return Failed(reason);
    return AnalyseStream(*stream);
}

}  // namespace tunedock::analysis
