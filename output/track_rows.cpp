#include "output/track_rows.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "core/sub_folders.h"
#include "core/text_lines.h"
#include "output/html_escape.h"
#include "platform/path_functions.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "platform/url_path.h"

namespace tunedock {
namespace {

// A genre left empty shows as this.
constexpr std::u16string_view kDefaultGenre = u"Music";

// The fixed text around the five attribute values, in the order they stand.
constexpr std::u16string_view kRowOpening = u"    <span class=\"track-row-data\" data-url=\"";
constexpr std::u16string_view kTitleOpening = u"\" data-title=\"";
constexpr std::u16string_view kArtistOpening = u"\" data-artist=\"";
constexpr std::u16string_view kGenreOpening = u"\" data-genre=\"";
constexpr std::u16string_view kCoverOpening = u"\" data-cover=\"";
constexpr std::u16string_view kRowClosing = u"\"></span>\r\n";
constexpr std::size_t kFixedRowSize = kRowOpening.size() + kTitleOpening.size() + kArtistOpening.size() +
                                      kGenreOpening.size() + kCoverOpening.size() + kRowClosing.size();
// The heard numbers, written between the cover's closing quote and the end
// of the tag; short names, so a track gains at most 32 bytes.
constexpr std::u16string_view kSecondsOpening = u"\" data-d=\"";
constexpr std::u16string_view kGainOpening = u"\" data-g=\"";
static_assert(kRowClosing.substr(kRowClosing.size() - 2) == kLineEnd);

// An address as the markup writes it: text already escaped, then raw text
// that is escaped as it is written.
struct Address {
    std::u16string_view escapedPrefix;
    std::u16string_view raw;

    std::size_t Size() const { return escapedPrefix.size() + EscapedHtmlSize(raw); }
    char16_t* Write(char16_t* out) const {
        return WriteEscapedHtml(std::copy(escapedPrefix.begin(), escapedPrefix.end(), out), raw);
    }
};

// The shared folder, and for each rule the shared folder, the rule's
// sub-folder and "/", escaped once for every track. The rules are read as
// publishing reads them, so each address names the file that was copied.
class AddressPrefixes {
public:
    AddressPrefixes(std::u16string_view sharedFolder, const StringArray& rules)
        : shared_(EscapeHtml(sharedFolder)), rules_(rules) {
        for (const SubFolderRules::Rule& rule : rules_.Rules()) {
            std::u16string prefix = shared_;
            if (!rule.subFolder.empty()) {
                AppendEscapedHtml(prefix, EncodeUrlPath(rule.subFolder));
                prefix += kPathSeparator;
            }
            prefixes_.push_back(std::move(prefix));
        }
    }

    // A web address stands as it is; a local file is named under its prefix,
    // percent-encoded (into storage when that changes it) so it reaches its file.
    Address For(std::u16string_view file, std::u16string& storage) const {
        if (IsWebAddress(file)) return {{}, file};
        std::u16string_view name = ExtractFileName(file);
        return {PrefixFor(name), EncodeUrlPath(name, storage)};
    }

private:
    std::u16string_view PrefixFor(std::u16string_view fileName) const {
        std::optional<std::size_t> rule = rules_.Match(fileName);
        return rule ? std::u16string_view(prefixes_[*rule]) : std::u16string_view(shared_);
    }

    std::u16string shared_;
    SubFolderRules rules_;
    std::vector<std::u16string> prefixes_;  // one for each of rules_.Rules()
};

char16_t* WriteFixed(char16_t* out, std::u16string_view text) {
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    return out + text.size();
}

std::size_t NumberSize(std::u16string_view opening, const std::string& number) {
    return number.empty() ? 0 : opening.size() + number.size();
}

char16_t* WriteNumber(char16_t* out, std::u16string_view opening, const std::string& number) {
    if (number.empty()) return out;
    out = WriteFixed(out, opening);
    return std::copy(number.begin(), number.end(), out);
}

void AppendTrackRow(std::u16string& html, const AddressPrefixes& prefixes, std::u16string_view line,
                    const TrackNote& note) {
    TrackFieldViews fields = ViewTrackLine(line);
    std::u16string_view genre = fields[kTrackGenre];
    std::u16string_view cover = fields[kTrackCover];
    std::u16string urlStorage;
    std::u16string coverStorage;
    Address url = prefixes.For(fields[kTrackUrl], urlStorage);
    Address coverAddress = cover.empty() ? Address{} : prefixes.For(cover, coverStorage);
    std::u16string_view title = fields[kTrackTitle];
    std::u16string_view artist = fields[kTrackArtist];
    if (genre.empty()) genre = kDefaultGenre;

    std::size_t start = html.size();
    html.resize(start + kFixedRowSize + url.Size() + EscapedHtmlSize(title) + EscapedHtmlSize(artist) +
                EscapedHtmlSize(genre) + coverAddress.Size() + NumberSize(kSecondsOpening, note.seconds) +
                NumberSize(kGainOpening, note.gainDb));
    char16_t* out = WriteFixed(html.data() + start, kRowOpening);
    out = url.Write(out);
    out = WriteEscapedHtml(WriteFixed(out, kTitleOpening), title);
    out = WriteEscapedHtml(WriteFixed(out, kArtistOpening), artist);
    out = WriteEscapedHtml(WriteFixed(out, kGenreOpening), genre);
    out = coverAddress.Write(WriteFixed(out, kCoverOpening));
    out = WriteNumber(out, kSecondsOpening, note.seconds);
    out = WriteNumber(out, kGainOpening, note.gainDb);
    WriteFixed(out, kRowClosing);
}

}  // namespace

void AppendTrackRows(std::u16string& html, const StringArray& tracks, std::u16string_view sharedFolder,
                     const StringArray& rules, std::span<const TrackNote> notes) {
    static const TrackNote kNothingHeard;
    AddressPrefixes prefixes(sharedFolder, rules);
    for (std::size_t i = 0; i < tracks.size(); ++i)
        AppendTrackRow(html, prefixes, tracks[i], i < notes.size() ? notes[i] : kNothingHeard);
}

std::size_t TrackRowsReserve(const StringArray& tracks) {
    // Addresses and entities seldom make a row more than twice its line.
    std::size_t size = 0;
    for (const std::u16string& line : tracks) size += kFixedRowSize + 2 * line.size();
    return size;
}

}  // namespace tunedock
