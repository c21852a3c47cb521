/*
 * Turns 16-bit mono samples into one MP3 stream held in memory. The encoder is set up once, fed in
 * chunks of 8192 samples and then flushed, and the bytes of each step are appended in order. A
 * refusal at any step gives an empty vector, and the handle closes itself on every return.
 */
#include "host/demo/mp3_encoder.h"

#include <lame/lame.h>

#include <memory>

namespace tunedock::host {
namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& samples, int sampleRate, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) return {};
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    // No Xing frame: it would need a second pass over the written stream.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) return {};

    std::vector<std::uint8_t> out;
    constexpr std::size_t kChunk = 8192;
    // LAME's worst case for one call is 1.25 bytes a sample plus 7200: for 8192 samples 10240 +
    // 7200 = 17440 bytes.
    std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        int count = static_cast<int>(std::min(kChunk, samples.size() - at));
        // Mono: the left channel is the only one read.
        int written = lame_encode_buffer(lame.get(), samples.data() + at, nullptr, count, buffer.data(),
                                         static_cast<int>(buffer.size()));
        if (written < 0) return {};
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds samples back until a frame is full; without the flush the end of the track would
    // be missing.
    int written = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) return {};
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    return out;
}

}  // namespace tunedock::host
