/*
 * Writes a MediaTags record into an existing MP3 or WAV file through TagLib. WriteMediaTags picks
 * the container by the path's ending, and both savers share FillId3v2 for the frames. Saving
 * strips the other kinds of tag, so a file ends up with one kind only.
 */
#include "host/demo/media_tags.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>

namespace tunedock::host {
namespace {

TagLib::String Utf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

void SetText(TagLib::ID3v2::Tag& tag, const char* frameId, const std::string& text) {
    // An empty text adds no frame, rather than a blank one.
    if (text.empty()) return;
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(frameId, TagLib::String::UTF8);
    frame->setText(Utf8(text));
    // The tag takes ownership of the frame and deletes it later, so it must not be deleted here.
    tag.addFrame(frame);
}

void FillId3v2(TagLib::ID3v2::Tag& tag, const MediaTags& tags) {
    SetText(tag, "TIT2", tags.title);
    SetText(tag, "TPE1", tags.artist);
    SetText(tag, "TCON", tags.genre);
    SetText(tag, "TRCK", tags.track);
    SetText(tag, "TPOS", tags.disc);
    for (const TagPicture& picture : tags.pictures) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame();
        frame->setMimeType(picture.mimeType);
        frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(picture.type));
        frame->setPicture(TagLib::ByteVector(reinterpret_cast<const char*>(picture.bytes.data()),
                                             static_cast<unsigned>(picture.bytes.size())));
        tag.addFrame(frame);
    }
}

bool SaveMpeg(const std::string& path, const MediaTags& tags) {
    // false skips reading the audio properties, which tagging does not need.
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isValid()) return false;
    if (tags.id3v1Only) {
        // true creates the tag when the file has none, so the pointer can be used directly.
        TagLib::ID3v1::Tag* tag = file.ID3v1Tag(true);
        tag->setTitle(Utf8(tags.title));
        tag->setArtist(Utf8(tags.artist));
        tag->setGenre(Utf8(tags.genre));
        // ID3v1 holds a bare number; atoi stops at the slash, so "1/5" gives 1.
        tag->setTrack(static_cast<unsigned>(std::atoi(tags.track.c_str())));
        return file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers);
    }
    FillId3v2(*file.ID3v2Tag(true), tags);
    // DoNotDuplicate keeps TagLib from copying these values into an ID3v1 tag as well.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                     TagLib::File::DoNotDuplicate);
}

bool SaveWav(const std::string& path, const MediaTags& tags) {
    TagLib::RIFF::WAV::File file(path.c_str(), false);
    if (!file.isValid()) return false;
    FillId3v2(*file.ID3v2Tag(), tags);
    return file.save(TagLib::RIFF::WAV::File::ID3v2, TagLib::File::StripOthers);
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size check comes first, since the unsigned subtraction would wrap for a text shorter
    // than end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool WriteMediaTags(const std::string& path, const MediaTags& tags, std::string& error) {
    // A path ending in lowercase ".wav" is opened as RIFF, any other as MPEG.
    bool saved = EndsWith(path, ".wav") ? SaveWav(path, tags) : SaveMpeg(path, tags);
    if (!saved) error = path + ": TagLib could not write its tags";
    return saved;
}

}  // namespace tunedock::host
