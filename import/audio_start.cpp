#include "import/audio_start.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace tunedock::import {
namespace {

struct Signature {
    std::size_t offset;
    std::string_view bytes;
};

struct Header {
    Signature first;
    Signature second;  // empty when one signature is enough
};

// The starts of the accepted containers; MPEG audio has none and is found by its frames.
const Header kHeaders[] = {
    {{0, "fLaC"}, {0, ""}}, {{0, "OggS"}, {0, ""}}, {{0, "RIFF"}, {8, "WAVE"}}, {{4, "ftyp"}, {0, ""}},
    {{4, "moov"}, {0, ""}}, {{4, "mdat"}, {0, ""}}, {{4, "free"}, {0, ""}},     {{4, "wide"}, {0, ""}},
};

constexpr std::size_t kId3HeaderBytes = 10;
constexpr int kMaxId3Tags = 16;  // tags stacked one after another
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

bool Matches(std::span<const std::uint8_t> bytes, const Signature& signature) {
    if (bytes.size() < signature.offset + signature.bytes.size()) return false;
    return std::memcmp(bytes.data() + signature.offset, signature.bytes.data(), signature.bytes.size()) == 0;
}

bool StartsWithHeader(std::span<const std::uint8_t> bytes) {
    return std::any_of(std::begin(kHeaders), std::end(kHeaders), [&](const Header& header) {
        return Matches(bytes, header.first) && Matches(bytes, header.second);
    });
}

// The four bytes of an MPEG audio frame header: the sync, then no field
// holding its reserved value (version, layer, bit rate, sample rate, emphasis).
bool IsMpegFrameHeader(const std::uint8_t* at) {
    if (at[0] != 0xFF || (at[1] & 0xE0) != 0xE0) return false;
    const int version = (at[1] >> 3) & 3;
    const int layer = (at[1] >> 1) & 3;
    const int bitRate = at[2] >> 4;
    const int sampleRate = (at[2] >> 2) & 3;
    const int emphasis = at[3] & 3;
    return version != 1 && layer != 0 && bitRate != 15 && sampleRate != 3 && emphasis != 2;
}

class Reader {
public:
    explicit Reader(const OpenedFile& file) : m_file(file) {}

    // Up to size bytes from offset; fewer at the end of the file.
    std::span<const std::uint8_t> At(std::uint64_t offset, std::size_t size) {
        m_buffer.resize(size);
        std::size_t filled = 0;
        while (filled < size) {
            ssize_t got = ::pread(m_file.Descriptor(), m_buffer.data() + filled, size - filled,
                                  static_cast<off_t>(offset + filled));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) m_error = errno;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        return {m_buffer.data(), filled};
    }
    int Error() const { return m_error; }

private:
    const OpenedFile& m_file;
    std::vector<std::uint8_t> m_buffer;
    int m_error = 0;
};

// Where the audio starts: past every ID3v2 tag (a syncsafe size after "ID3",
// a footer when its flag says so).
std::uint64_t PastId3Tags(Reader& reader) {
    std::uint64_t offset = 0;
    for (int tag = 0; tag < kMaxId3Tags; ++tag) {
        std::span<const std::uint8_t> header = reader.At(offset, kId3HeaderBytes);
        if (header.size() < kId3HeaderBytes || std::memcmp(header.data(), "ID3", 3) != 0) break;
        if (std::any_of(header.begin() + 6, header.end(), [](std::uint8_t b) { return b >= 0x80; })) break;
        std::uint64_t size = 0;
        for (std::size_t i = 6; i < kId3HeaderBytes; ++i) size = (size << 7) | header[i];
        const bool footer = (header[5] & 0x10) != 0;
        offset += kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
    }
    return offset;
}

// A frame header that starts within kAudioSearchBytes of start.
bool HoldsMpegFrame(Reader& reader, std::uint64_t start) {
    const std::uint64_t end = start + kAudioSearchBytes;
    for (std::uint64_t offset = start; offset < end; offset += kChunkBytes - 3) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, end - offset + 3));
        std::span<const std::uint8_t> chunk = reader.At(offset, wanted);
        for (std::size_t i = 0; i + 4 <= chunk.size(); ++i)
            if (IsMpegFrameHeader(chunk.data() + i)) return true;
        if (chunk.size() < wanted) return false;
    }
    return false;
}

}  // namespace

std::string NotAudioReason(const OpenedFile& file) {
    Reader reader(file);
    const std::uint64_t start = PastId3Tags(reader);
    if (StartsWithHeader(reader.At(start, 16)) || HoldsMpegFrame(reader, start)) return {};
    if (reader.Error() != 0) return ReasonForError(reader.Error());
    return "it is not audio: no audio header or frame in its first " +
           std::to_string(kAudioSearchBytes / (std::size_t{1024} * 1024)) + " MB";
}

}  // namespace tunedock::import
