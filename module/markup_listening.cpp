/*
 * Turns what the publish subsystem heard of the playlist into the notes the markup carries. Each
 * heard entry gives one note in the same position, blank where the entry is null, so notes stay in
 * step with the list.
 */
#include "module/markup_listening.h"

#include <algorithm>

#include "analysis/peaks_file.h"
#include "analysis/track_gain.h"
#include "core/settings_table.h"
#include "platform/text.h"
#include "publish/playlist_listening.h"

namespace tunedock {
namespace {

TrackNote NoteOf(const analysis::TrackAnalysis& heard, std::optional<double> target) {
    TrackNote note{analysis::DurationText(heard.seconds), {}};
    if (std::optional<double> gain = analysis::TrackGainDb(heard, target)) note.gainDb = analysis::GainText(*gain);
    return note;
}

}  // namespace

output::Listening MarkupListening(const CArdvaneExtension& player) {
    output::Listening listening;
    const std::vector<publish::HeardTrack> heard = publish::HearPlaylist(player);
    // An empty list passes this test too, so both cases return a Listening with no notes and no
    // suffix.
    if (std::none_of(heard.begin(), heard.end(), [](const publish::HeardTrack& track) { return track != nullptr; }))
        return listening;
    std::optional<double> target;
    if (std::optional<int> lufs = EvenLoudnessTarget(player)) target = *lufs;
    listening.tracks.reserve(heard.size());
    for (const publish::HeardTrack& track : heard)
        listening.tracks.push_back(track ? NoteOf(*track, target) : TrackNote{});
    // Listening keeps just a view of the suffix, so the converted text must be static to outlive
    // this call.
    static const std::u16string kPeaksSuffix = FromUtf8(analysis::kPeaksFileSuffix);
    if (ShowsWaveformSeekBar(player)) listening.peaksSuffix = kPeaksSuffix;
    return listening;
}

}  // namespace tunedock
