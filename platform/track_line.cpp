/*
 * Cuts text at "|" and joins it again. The view functions point into the caller's text, while
 * SplitTrackLine copies those views into strings of its own. There is no escaping, so a "|" inside
 * a joined field reads back as a boundary.
 */
#include "platform/track_line.h"

namespace tunedock {

std::u16string_view FieldAt(std::u16string_view text, int n) {
    std::size_t start = 0;
    for (int skipped = 0; skipped < n; ++skipped) {
        std::size_t separator = text.find(kFieldSeparator, start);
        if (separator == std::u16string_view::npos) return {};
        start = separator + 1;
    }
    std::size_t end = text.find(kFieldSeparator, start);
    // The last field has no separator after it and runs to the end.
    return text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
}

TrackFieldViews ViewTrackLine(std::u16string_view line) {
    TrackFieldViews fields;
    for (std::u16string_view& field : fields) {
        std::size_t end = line.find(kFieldSeparator);
        field = line.substr(0, end);
        // Once the line is used up the remaining fields come out empty: "a|b" gives "a", "b" and
        // three empty fields.
        line = end == std::u16string_view::npos ? std::u16string_view() : line.substr(end + 1);
    }
    return fields;
}

TrackFields SplitTrackLine(std::u16string_view line) {
    TrackFieldViews views = ViewTrackLine(line);
    TrackFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = std::u16string(views[i]);
    return fields;
}

std::u16string JoinTrackLine(const TrackFields& fields) {
    std::u16string line = fields[0];
    for (int i = 1; i < kTrackFieldCount; ++i) {
        line += kFieldSeparator;
        line += fields[static_cast<std::size_t>(i)];
    }
    return line;
}

}  // namespace tunedock
