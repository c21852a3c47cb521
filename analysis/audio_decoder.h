// What the analysis needs of a decoder, behind an interface so that the
// analysis can be tested with made-up sound and counted decodes.
#pragma once

#include <memory>
#include <span>
#include <string>

namespace tunedock::analysis {

// One open file's decoded sound, block after block.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    // The length the container declares, before any decoding; 0 when it
    // declares none. Only a hint: the decoded length is the true one.
    virtual double DeclaredSeconds() const = 0;
    // The next block of interleaved samples (frames × channels, full scale
    // ±1.0), valid until the next call; empty at the end of the sound or on
    // an error, which Failure() then names.
    virtual std::span<const float> NextBlock() = 0;
    // Empty unless decoding failed.
    virtual const std::string& Failure() const = 0;
};

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    // Null and a reason when the file is not audio this decoder can read.
    // Only a regular file is opened, and opening never blocks.
    virtual std::unique_ptr<AudioStream> Open(const std::string& path, std::string& reason) const = 0;
};

// FFmpeg's libraries: every type the import accepts.
const AudioDecoder& FfmpegDecoder();

}  // namespace tunedock::analysis
