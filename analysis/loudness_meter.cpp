/*
 * Feeds interleaved samples to one libebur128 state and reads loudness and true peak from it. The
 * state stays null when it cannot be made, so Valid has to be checked before the other methods are
 * used.
 */
#include "analysis/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tunedock::analysis {

LoudnessMeter::LoudnessMeter(std::size_t channels, unsigned long sampleRate) : m_channels(channels) {
    // Tested before the cast, which would cut a larger count down to a wrong one.
    if (channels == 0 || channels > std::numeric_limits<unsigned>::max()) return;
    m_state = ebur128_init(static_cast<unsigned>(channels), sampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
}

LoudnessMeter::~LoudnessMeter() {
    if (m_state) ebur128_destroy(&m_state);
}

bool LoudnessMeter::Add(std::span<const float> samples) {
    // The library counts frames: 960 stereo samples are 480.
    return ebur128_add_frames_float(m_state, samples.data(), samples.size() / m_channels) == EBUR128_SUCCESS;
}

double LoudnessMeter::IntegratedLufs() const {
    double lufs = -HUGE_VAL;
    if (ebur128_loudness_global(m_state, &lufs) != EBUR128_SUCCESS) return -HUGE_VAL;
    return lufs;
}

double LoudnessMeter::TruePeakDbtp() const {
    double highest = 0;
    for (unsigned channel = 0; channel < m_channels; ++channel) {
        double peak = 0;
        if (ebur128_true_peak(m_state, channel, &peak) == EBUR128_SUCCESS) highest = std::max(highest, peak);
    }
    // A linear peak of 0.5 gives about -6.02; zero has no finite logarithm, hence its own case.
    return highest > 0 ? 20.0 * std::log10(highest) : -HUGE_VAL;
}

}  // namespace tunedock::analysis
