/*
 * Writes escaped HTML and track rows in a simple form that other tests use as the reference.
 * PlainTrackRows splits each line into fields, AppendAddress turns the file and the cover into
 * addresses, and AppendAttribute escapes each value as it is written. Local addresses are
 * therefore percent-encoded first and escaped afterwards, while web addresses are escaped only.
 */
#include "tests/output/plain_track_rows.h"

#include "core/sub_folders.h"
#include "platform/path_functions.h"
#include "platform/track_line.h"
#include "platform/url_path.h"

namespace tunedock::testing {
namespace {

void AppendAddress(std::u16string& address, std::u16string_view sharedFolder, StringArray& rules,
                   std::u16string_view file) {
    if (IsWebAddress(file)) {
        address.append(file);
        return;
    }
    address.append(sharedFolder);
    // An empty answer means that no folder applies; the slash must then stay out too, or the
    // address would gain an empty segment.
    std::u16string subFolder = PublishSubFolder(rules, file);
    if (!subFolder.empty()) address.append(EncodeUrlPath(subFolder)).append(u"/");
    address.append(EncodeUrlPath(ExtractFileName(file)));
}

void AppendAttribute(std::u16string& html, std::u16string_view name, std::u16string_view value) {
    html.append(u" data-").append(name).append(u"=\"").append(PlainEscapeHtml(value)).append(u"\"");
}

}  // namespace

std::u16string PlainEscapeHtml(std::u16string_view text) {
    std::u16string escaped;
    // Each input character is looked at once, so the ampersands of inserted entities are not
    // escaped again.
    for (char16_t c : text) {
        switch (c) {
            case u'&':
                escaped += u"&amp;";
                break;
            case u'"':
                escaped += u"&quot;";
                break;
            case u'\'':
                escaped += u"&#39;";
                break;
            case u'<':
                escaped += u"&lt;";
                break;
            case u'>':
                escaped += u"&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// rules is a copy because AppendAddress takes it by non-const reference; the caller's list stays
// as it was.
std::u16string PlainTrackRows(const StringArray& tracks, std::u16string_view sharedFolder, StringArray rules) {
    std::u16string html;
    for (const std::u16string& line : tracks) {
        TrackFields fields = SplitTrackLine(line);
        std::u16string url;
        AppendAddress(url, sharedFolder, rules, fields[kTrackUrl]);
        std::u16string cover;
        // An empty cover stays empty, whereas an empty file in the url still gives the shared
        // folder.
        if (!fields[kTrackCover].empty()) AppendAddress(cover, sharedFolder, rules, fields[kTrackCover]);
        std::u16string genre = fields[kTrackGenre].empty() ? u"Music" : fields[kTrackGenre];
        html.append(u"    <span class=\"track-row-data\"");
        AppendAttribute(html, u"url", url);
        AppendAttribute(html, u"title", fields[kTrackTitle]);
        AppendAttribute(html, u"artist", fields[kTrackArtist]);
        AppendAttribute(html, u"genre", genre);
        AppendAttribute(html, u"cover", cover);
        html.append(u"></span>\r\n");
    }
    return html;
}

}  // namespace tunedock::testing
