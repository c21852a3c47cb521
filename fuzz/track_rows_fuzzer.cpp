// Arbitrary bytes as UTF-16 code units: the first line is the shared folder,
// the second the publish rules separated by tabs, every further line a track.
// The fast track rows must equal the plain writer's byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "output/html_escape.h"
#include "output/track_rows.h"
#include "tests/output/plain_track_rows.h"

namespace {

StringArray SplitAt(std::u16string_view text, char16_t separator) {
    StringArray parts;
    for (std::size_t end; (end = text.find(separator)) != std::u16string_view::npos; text.remove_prefix(end + 1))
        parts.emplace_back(text.substr(0, end));
    parts.emplace_back(text);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    StringArray lines = SplitAt(text, u'\n');
    std::u16string shared = lines[0];
    StringArray rules = lines.size() > 1 ? SplitAt(lines[1], u'\t') : StringArray{};
    StringArray tracks(lines.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(lines.size())),
                       lines.end());

    std::u16string html;
    tunedock::AppendTrackRows(html, tracks, shared, rules);
    if (html != tunedock::testing::PlainTrackRows(tracks, shared, rules)) std::abort();
    if (tunedock::EscapeHtml(text) != tunedock::testing::PlainEscapeHtml(text)) std::abort();
    return 0;
}
