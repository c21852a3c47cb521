/*
 * Builds fixture paths and plays a StreamScript: each block takes its interleaved samples from the
 * script's function, until the frames run out or the set failure comes.
 */
#include "tests/analysis/test_streams.h"

#include <algorithm>

namespace tunedock::testing {

std::string AnalysisTrack(const std::string& name) { return std::string(TUNEDOCK_ANALYSIS_TRACKS) + "/" + name; }

std::span<const float> ScriptedStream::NextBlock() {
    if (m_script.failAfterBlocks && m_blocks == m_script.failAfterBlocks) {
        m_failure = m_script.failure;
        return {};
    }
    // m_frame grows only by what this minimum allows, so the subtraction cannot wrap below zero.
    const std::uint64_t frames = std::min<std::uint64_t>(m_script.blockFrames, m_script.frames - m_frame);
    if (frames == 0) return {};
    const auto channels = static_cast<std::size_t>(m_script.channels);
    m_block.resize(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            m_block[i * channels + c] = m_script.sample(m_frame + i, static_cast<int>(c));
    m_frame += frames;
    ++m_blocks;
    if (m_script.partialFrame) m_block.pop_back();
    // The span looks into m_block, so the next call overwrites it.
    return m_block;
}

}  // namespace tunedock::testing
