// Sound for the analysis tests: the tracks the build made, made-up streams
// whose samples a function gives, and a decoder that counts what it opens.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/audio_decoder.h"

namespace tunedock::testing {

// A track made by tools/make_analysis_fixtures.sh.
std::string AnalysisTrack(const std::string& name);

struct StreamScript {
    int sampleRate = 48000;
    int channels = 2;
    std::uint64_t frames = 48000;  // UINT64_MAX: never ends
    std::function<float(std::uint64_t frame, int channel)> sample = [](std::uint64_t, int) { return 0.0f; };
    std::size_t blockFrames = 4096;
    double declaredSeconds = 0;
    // After this many blocks the stream fails with failure (0: never).
    std::size_t failAfterBlocks = 0;
    std::string failure;
    bool partialFrame = false;  // the first block ends inside a frame
};

class ScriptedStream final : public analysis::AudioStream {
public:
    explicit ScriptedStream(StreamScript script) : m_script(std::move(script)) {}
    int SampleRate() const override { return m_script.sampleRate; }
    int Channels() const override { return m_script.channels; }
    double DeclaredSeconds() const override { return m_script.declaredSeconds; }
    std::span<const float> NextBlock() override;
    const std::string& Failure() const override { return m_failure; }
    std::size_t BlocksGiven() const { return m_blocks; }

private:
    StreamScript m_script;
    std::uint64_t m_frame = 0;
    std::size_t m_blocks = 0;
    std::vector<float> m_block;
    std::string m_failure;
};

// FFmpeg's decoder, counting the files it opens (from any thread).
class CountingDecoder final : public analysis::AudioDecoder {
public:
    std::unique_ptr<analysis::AudioStream> Open(const std::string& path, std::string& reason) const override {
        ++m_opened;
        return analysis::FfmpegDecoder().Open(path, reason);
    }
    int Opened() const { return m_opened; }

private:
    mutable std::atomic<int> m_opened{0};
};

}  // namespace tunedock::testing
