// EBU R 128 integrated loudness and true peak of one track, through libebur128.
#pragma once

#include <ebur128.h>

#include <cstddef>
#include <span>

namespace tunedock::analysis {

class LoudnessMeter {
public:
    LoudnessMeter(std::size_t channels, unsigned long sampleRate);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    // False when libebur128 takes no such channel count or rate.
    bool Valid() const { return m_state != nullptr; }
    // Interleaved samples, a whole number of frames; false on the library's refusal.
    bool Add(std::span<const float> samples);
    // LUFS; minus infinity when every block is gated away.
    double IntegratedLufs() const;
    // dBTP over every channel; minus infinity for silence.
    double TruePeakDbtp() const;

private:
    ebur128_state* m_state = nullptr;
    std::size_t m_channels;
};

}  // namespace tunedock::analysis
