// The look at a file's start: the accepted containers by their headers,
// MPEG audio by a frame header past its ID3v2 tags, and only so far.
#include "import/audio_start.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

using namespace std::string_literals;
using tunedock::import::kAudioSearchBytes;

// An ID3v2 tag of the given body size (syncsafe), with a footer when asked.
std::string Id3(std::size_t body, bool footer = false) {
    // The length is passed because the literal holds a zero byte, at which a plain conversion
    // would stop. The byte added after it is the flags, where 0x10 announces a footer.
    std::string tag = std::string("ID3\4\0", 5) + static_cast<char>(footer ? 0x10 : 0);
    // Syncsafe means seven bits to a byte, highest first: a body of 300 is 2 * 128 + 44 and is
    // written as 00 00 02 2C. The size leaves out the ten bytes each of header and footer.
    for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((body >> shift) & 0x7F);
    return tag + std::string(body, '\0') + (footer ? std::string("3DI\4\0\x10\0\0\0\0", 10) : "");
}

const std::string kFrame = "\xFF\xFB\x90\x64";  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz

TEST(AudioStart, HeadersAndFramesWhereAudioStarts) {
    struct Case {
        const char* what;
        std::string bytes;
        bool audio;
    };
    // Literals with zero bytes carry the s suffix, or they would end at the first one. The two
    // edge cases show that the search is measured from the end of the tag: after kAudioSearchBytes
    // - 1 zeros the frame starts on the last byte searched, and one more zero puts it outside. The
    // reserved cases each change one header field of kFrame.
    const Case cases[] = {
        {"FLAC", "fLaC\0\0\0\x22"s, true},
        {"Ogg", "OggS\0\2"s, true},
        {"WAVE", "RIFF\0\0\0\0WAVEfmt "s, true},
        {"MP4", "\0\0\0 ftypM4A "s, true},
        {"FLAC after an ID3v2 tag", Id3(300) + "fLaC", true},
        {"a frame after a tag with a footer", Id3(20, true) + kFrame, true},
        {"a frame after two tags", Id3(10) + Id3(500) + kFrame, true},
        {"a frame after junk", std::string(100000, 'j') + kFrame, true},
        {"a frame at the edge of the search", Id3(64) + std::string(kAudioSearchBytes - 1, '\0') + kFrame, true},
        {"a frame past the search", Id3(64) + std::string(kAudioSearchBytes, '\0') + kFrame, false},
        {"RIFF that is not WAVE", "RIFF\0\0\0\0AVI LIST"s, false},
        {"a FLAC header inside the tag", Id3(4).replace(10, 4, "fLaC"), false},
        {"a tag that claims more than the file", Id3(10).replace(6, 4, "\x7f\x7f\x7f\x7f") + kFrame, false},
        {"the reserved MPEG version", "\xFF\xEB\x90\x64", false},
        {"the reserved layer", "\xFF\xF9\x90\x64", false},
        {"the bit rate that is no bit rate", "\xFF\xFB\xF0\x64", false},
        {"the reserved sample rate", "\xFF\xFB\x9C\x64", false},
        {"the reserved emphasis", "\xFF\xFB\x90\x66", false},
        {"nothing", "", false},
        {"text", "#EXTM3U\nsong.mp3\n", false},
    };
    tunedock::testing::TemporaryFolder folder;
    for (const Case& c : cases) {
        // The name has no extension, so the verdict can rest only on the bytes. Each case
        // overwrites the same file.
        const std::string path = folder / "file";
        tunedock::testing::WriteFileBytes(path, c.bytes);
        const tunedock::import::OpenedFile file = tunedock::import::OpenedFile::Open(path);
        // Even the empty file has to open: it is NotAudioReason that turns it down, not Open.
        ASSERT_TRUE(file.IsOpen()) << file.Problem();
        const std::string reason = tunedock::import::NotAudioReason(file);
        EXPECT_EQ(reason.empty(), c.audio) << c.what << ": " << reason;
    }
}

}  // namespace
