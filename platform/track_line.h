// Fields separated by "|": track lines (url|title|artist|cover|genre),
// breakpoint records and publish rules all read and write them this way.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tunedock {

constexpr char16_t kFieldSeparator = u'|';

// Field n (from 0): after the n-th separator up to the next one or the end;
// empty when the text holds fewer than n separators. Nothing is trimmed.
std::u16string_view FieldAt(std::u16string_view text, int n);

enum TrackField { kTrackUrl = 0, kTrackTitle = 1, kTrackArtist = 2, kTrackCover = 3, kTrackGenre = 4 };
constexpr int kTrackFieldCount = 5;

using TrackFields = std::array<std::u16string, kTrackFieldCount>;
using TrackFieldViews = std::array<std::u16string_view, kTrackFieldCount>;

// The five fields of a track line; text after a fifth separator is dropped.
TrackFields SplitTrackLine(std::u16string_view line);
// The same in one pass, as views into the line.
TrackFieldViews ViewTrackLine(std::u16string_view line);
// All five fields joined by "|", in track-line order.
std::u16string JoinTrackLine(const TrackFields& fields);

}  // namespace tunedock
