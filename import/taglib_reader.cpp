// Tags and pictures through TagLib: the generic tag for title, artist and
// genre, the property map for disc and track numbers, and each format's own
// picture list, since TagLib offers no common one.
#include <unistd.h>

#include <type_traits>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include "import/tag_reader.h"

namespace tunedock::import {
namespace {

// ID3v2 and FLAC pictures both number the front cover 3, so ChoosePicture can test either once its
// type is cast to int.
constexpr int kFrontCover = 3;

// Goes from TagLib's wide characters to UTF-16. A code point below 0x10000 becomes one unit, one
// up to 0x10FFFF a surrogate pair, and anything larger is dropped.
std::u16string ToText(const TagLib::String& text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c));
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else if (code < 0x110000) {
            // U+1F3B5 leaves 0xF3B5 here: its upper bits, 0x3C, give 0xD83C and its lower ten,
            // 0x3B5, give 0xDFB5.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
    return out;
}

// Makes a copy of its own, so the picture outlives the TagLib file it came from.
std::vector<std::uint8_t> ToBytes(const TagLib::ByteVector& data) {
    return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()),
                                     reinterpret_cast<const std::uint8_t*>(data.data()) + data.size());
}

// The front cover among (type, data) pairs, else the first.
template <typename List, typename TypeOf, typename DataOf>
std::vector<std::uint8_t> ChoosePicture(const List& pictures, TypeOf typeOf, DataOf dataOf) {
    if (pictures.isEmpty()) return {};
    for (const auto& picture : pictures)
        if (typeOf(picture) == kFrontCover) return ToBytes(dataOf(picture));
    return ToBytes(dataOf(pictures.front()));
}

// Shared by MPEG and WAV files, which both keep pictures in ID3v2 frames. A null tag means no
// picture.
std::vector<std::uint8_t> Id3v2Picture(TagLib::ID3v2::Tag* tag) {
    if (!tag) return {};
    const TagLib::ID3v2::FrameList& frames = tag->frameListMap()["APIC"];
    // Holds borrowed pointers only; the frames still belong to the tag.
    TagLib::List<TagLib::ID3v2::AttachedPictureFrame*> pictures;
    // The map hands out plain Frame pointers. The cast keeps those that really are attached
    // pictures, since only they have a type and picture data.
    for (TagLib::ID3v2::Frame* frame : frames)
        if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame)) pictures.append(picture);
    return ChoosePicture(
        pictures, [](auto* p) { return static_cast<int>(p->type()); }, [](auto* p) { return p->picture(); });
}

// Serves FLAC files directly and Ogg files through XiphPicture, as both list their pictures as
// FLAC::Picture.
std::vector<std::uint8_t> FlacPictures(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
    return ChoosePicture(
        pictures, [](auto* p) { return static_cast<int>(p->type()); }, [](auto* p) { return p->data(); });
}

std::vector<std::uint8_t> XiphPicture(TagLib::Ogg::XiphComment* tag) {
    return tag ? FlacPictures(tag->pictureList()) : std::vector<std::uint8_t>();
}

// An MP4 cover carries no picture type, so there is no front cover to look for and the first one
// is taken.
std::vector<std::uint8_t> Mp4Picture(TagLib::MP4::Tag* tag) {
    if (!tag || !tag->contains("covr")) return {};
    TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    return covers.isEmpty() ? std::vector<std::uint8_t>() : ToBytes(covers.front().data());
}

// The picture lists hang on the concrete file classes, so the cast finds out which one TagLib
// opened. A format without a branch here gives no picture, even if its tag holds one.
std::vector<std::uint8_t> EmbeddedPicture(TagLib::File* file) {
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) return Id3v2Picture(mpeg->ID3v2Tag());
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) return Id3v2Picture(wav->ID3v2Tag());
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) return FlacPictures(flac->pictureList());
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) return XiphPicture(vorbis->tag());
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file)) return XiphPicture(opus->tag());
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) return Mp4Picture(mp4->tag());
    return {};
}

// A property can hold several values; only the first counts. A missing key and an empty list both
// give empty text.
std::u16string FirstValue(const TagLib::PropertyMap& properties, const char* key) {
    auto found = properties.find(key);
    return found == properties.end() || found->second.isEmpty() ? std::u16string() : ToText(found->second.front());
}

// The opened file as TagLib reads it, under its own name (TagLib picks the
// format by the name's extension). Once the time is up it reads as ended, so
// a search for audio through a huge file stops there.
class LimitedStream : public TagLib::FileStream {
public:
    // FileStream closes the descriptor it is given, so it gets a duplicate and the OpenedFile
    // keeps its own. If dup fails, the stream is not open, which Read checks first. The time limit
    // starts running here.
    LimitedStream(const OpenedFile& file)
        : TagLib::FileStream(::dup(file.Descriptor()), true),
          m_name(file.Path()),
          m_end(std::chrono::steady_clock::now() + kReadingTimeLimit) {}

    TagLib::FileName name() const override { return m_name.c_str(); }
    TagLib::ByteVector readBlock(unsigned long length) override {
        // The clock is looked at before each block, so a read already under way is not cut short.
        // Once the limit has been hit, every later read comes back empty too, which TagLib takes
        // for the end of the file.
        if (m_timedOut || std::chrono::steady_clock::now() >= m_end) {
            m_timedOut = true;
            return {};
        }
        return TagLib::FileStream::readBlock(length);
    }
    bool TimedOut() const { return m_timedOut; }

private:
    // A copy, because name() hands out a pointer into it.
    std::string m_name;
    std::chrono::steady_clock::time_point m_end;
    // Set only when a read is asked for after the deadline; a file that needs no more reads by
    // then does not count as timed out.
    bool m_timedOut = false;
};

std::string TimedOutReason() {
    // Whole tenths of a second: 1500 ms is 15 tenths and reads "1.5 s". Anything finer is cut off.
    const auto tenths = kReadingTimeLimit.count() / 100;
    return "no audio found in it within " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// Opens a file through a LimitedStream and fills the tags only after every check has passed, so a
// refused file leaves them untouched. It has no state of its own, which lets one object serve all
// callers.
class TagLibFileReader : public TagReader {
public:
    bool Read(const OpenedFile& file, FileTags& tags, std::string& reason) const override {
        LimitedStream stream(file);
        if (!stream.isOpen()) {
            reason = "it cannot be read: no file descriptor is left";
            return false;
        }
        // The FileRef does not own the stream. Being declared after it, it is destroyed first,
        // while the stream it points to still exists.
        TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
        // Asked before the other checks: a stream cut off early can also look invalid or without
        // audio, and those reasons would hide the real one.
        if (stream.TimedOut()) {
            reason = TimedOutReason();
            return false;
        }
        if (ref.isNull() || !ref.file()->isValid()) {
            reason = "TagLib cannot open it as audio";
            return false;
        }
        const TagLib::AudioProperties* audio = ref.audioProperties();
        if (!audio) {
            reason = "it opens without audio properties";
            return false;
        }
        // Both values must be above 0; when neither is, the sample rate is the reason given.
        if (audio->sampleRate() <= 0 || audio->lengthInMilliseconds() <= 0) {
            reason = audio->sampleRate() <= 0 ? "its sample rate is 0" : "it has no length";
            return false;
        }
        if (const TagLib::Tag* tag = ref.tag()) {
            tags.title = ToText(tag->title());
            tags.artist = ToText(tag->artist());
            tags.genre = ToText(tag->genre());
        }
        // The generic tag offers the track only as a plain number and has no disc, while the
        // properties keep text such as "2/12".
        TagLib::PropertyMap properties = ref.file()->properties();
        tags.disc = FirstValue(properties, "DISCNUMBER");
        tags.track = FirstValue(properties, "TRACKNUMBER");
        tags.picture = EmbeddedPicture(ref.file());
        return true;
    }
};

}  // namespace

const TagReader& TagLibReader() {
    // Built on the first call and shared from then on, so the reference stays valid for callers
    // that keep it.
    static const TagLibFileReader reader;
    return reader;
}

}  // namespace tunedock::import
