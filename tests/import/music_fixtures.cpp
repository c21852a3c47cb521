/*
 * Builds small tagged audio files and fake pictures for the import tests. WriteMusicFile first
 * puts untagged audio at the path, made from one generated tone for MP3 and WAV or copied from a
 * stored fixture for the rest, and then, if tags are given, passes the path to Tag. Tagging comes
 * second because TagLib edits a file that is already on disk. Failures to write, open or save
 * throw, so a test stops instead of importing a half-made file.
 */
#include "tests/import/music_fixtures.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "host/demo/mp3_encoder.h"
#include "platform/file_system.h"

namespace tunedock::testing {
namespace {

// Samples per second for Tone and the MP3 encoder. Wav writes the rate into its header as
// literals, 22050 and 44100 bytes per second, so those must change with it.
constexpr int kRate = 22050;

std::vector<std::int16_t> Tone() {
    std::vector<std::int16_t> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / kRate));
    return samples;
}

// Appends the low bytes of value, lowest first, as RIFF wants: 22050 in 4 bytes becomes 22 56 00
// 00 in hex. At most 4 bytes, since a shift by 32 is undefined for this type.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Wav() {
    std::vector<std::int16_t> samples = Tone();
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, and 11025 * 2 sample bytes bring it to 22086.
    Put(wav, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
    for (auto [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {22050u, 4}, {44100u, 4}, {2u, 2}, {16u, 2}})
        Put(wav, value, bytes);
    for (char c : std::string("data")) wav.push_back(static_cast<std::uint8_t>(c));
    Put(wav, dataBytes, 4);
    for (std::int16_t sample : samples) Put(wav, static_cast<std::uint16_t>(sample), 2);
    return wav;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (disk::WriteFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
}

TagLib::ByteVector Bytes(const std::vector<std::uint8_t>& bytes) {
    return TagLib::ByteVector(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

TagLib::String Utf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

// Returns a bare pointer because addPicture takes ownership; a caller that does not pass it on
// must delete it.
TagLib::FLAC::Picture* FlacPicture(const FixturePicture& picture) {
    auto* flac = new TagLib::FLAC::Picture();
    flac->setType(static_cast<TagLib::FLAC::Picture::Type>(picture.type));
    flac->setMimeType(picture.mimeType);
    flac->setData(Bytes(picture.bytes));
    return flac;
}

// The file's real class picks the way a picture is stored: MP3 and WAV share ID3v2 frames, FLAC,
// Vorbis and Opus share the FLAC picture block, and MP4 has its covr item. A file of another class
// gets no picture and no error.
void AddPictures(TagLib::File* file, const std::vector<FixturePicture>& pictures) {
    for (const FixturePicture& picture : pictures) {
        TagLib::ID3v2::Tag* id3 = nullptr;
        if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) id3 = mpeg->ID3v2Tag(true);
        if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) id3 = wav->ID3v2Tag();
        if (id3) {
            auto* frame = new TagLib::ID3v2::AttachedPictureFrame();
            frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(picture.type));
            frame->setMimeType(picture.mimeType);
            frame->setPicture(Bytes(picture.bytes));
            id3->addFrame(frame);
        } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
            flac->addPicture(FlacPicture(picture));
        } else if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) {
            vorbis->tag()->addPicture(FlacPicture(picture));
        } else if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file)) {
            opus->tag()->addPicture(FlacPicture(picture));
        } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
            TagLib::MP4::CoverArtList covers;
            covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::Unknown, Bytes(picture.bytes)));
            mp4->tag()->setItem("covr", covers);
        }
    }
}

void Tag(const std::string& path, const FixtureTags& tags) {
    if (tags.id3v1) {
        TagLib::MPEG::File file(path.c_str(), false);
        TagLib::ID3v1::Tag* tag = file.ID3v1Tag(true);
        tag->setTitle(Utf8(tags.title));
        tag->setArtist(Utf8(tags.artist));
        tag->setGenre(Utf8(tags.genre));
        // ID3v1 keeps the track as a number: atoi turns "2/12" into 2 and an empty string into 0.
        tag->setTrack(static_cast<unsigned>(std::atoi(tags.track.c_str())));
        // StripOthers leaves no ID3v2 tag in the file, so the import can find only the ID3v1
        // values.
        if (!file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers)) throw std::runtime_error("save " + path);
        return;
    }
    TagLib::FileRef ref(path.c_str(), false);
    if (ref.isNull()) throw std::runtime_error("TagLib cannot open " + path);
    TagLib::PropertyMap properties;
    for (auto [key, value] : {std::pair{"TITLE", &tags.title},
                              {"ARTIST", &tags.artist},
                              {"GENRE", &tags.genre},
                              {"TRACKNUMBER", &tags.track},
                              {"DISCNUMBER", &tags.disc}})
        if (!value->empty()) properties.insert(key, TagLib::StringList(Utf8(*value)));
    ref.file()->setProperties(properties);
    AddPictures(ref.file(), tags.pictures);
    if (!ref.save()) throw std::runtime_error("TagLib cannot save " + path);
}

}  // namespace

void WriteMusicFile(const std::string& path, const std::string& format, const FixtureTags* tags) {
    if (format == "mp3") {
        WriteBytes(path, host::EncodeMp3(Tone(), kRate, 32));
    } else if (format == "wav") {
        WriteBytes(path, Wav());
    } else {
        std::filesystem::copy_file(std::string(TUNEDOCK_FIXTURES_DIR) + "/audio/tone." + format, path,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    if (tags) Tag(path, *tags);
}

std::vector<std::uint8_t> FakeImage(const std::string& type, std::size_t size, std::uint8_t filler) {
    // The lengths are given because the WebP start contains zero bytes, at which a plain literal
    // would end. A type other than png, gif or webp gets the JPEG start.
    std::string start = type == "png"    ? std::string("\x89PNG\r\n\x1A\n", 8)
                        : type == "gif"  ? std::string("GIF89a")
                        : type == "webp" ? std::string("RIFF\x10\0\0\0WEBPVP8 ", 16)
                                         : std::string("\xFF\xD8\xFF\xE0", 4);
    // A size below the signature is raised to it, which keeps memcpy in bounds: "webp" with size 4
    // gives 16 bytes.
    std::vector<std::uint8_t> bytes(std::max(size, start.size()), filler);
    std::memcpy(bytes.data(), start.data(), start.size());
    return bytes;
}

}  // namespace tunedock::testing
