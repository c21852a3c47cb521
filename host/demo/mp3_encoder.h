// MP3 encoding with LAME, for media the host makes itself (the demo's
// tracks). The same samples give the same bytes on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace tunedock::host {

// Mono 16-bit samples at sampleRate as a constant-bit-rate MP3 stream (no
// tags). Empty when LAME refuses the settings.
std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& samples, int sampleRate, int kbps);

}  // namespace tunedock::host
