// The playlist's files as the host sees them: every track line gives two
// assets, its audio file (indexes 0..n-1) and its cover (n..2n-1), and with
// the waveform on a third, its peaks file (2n..3n-1): the audio file's name
// and ".peaks" when its file was analysed, else empty like a missing cover.
// A peaks file is made, not chosen: its name follows its audio file's, and
// renaming it changes nothing.
#include <tunedock/extension.h>

#include <optional>

#include "analysis/peaks_file.h"
#include "core/settings_table.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "publish/player_publish.h"
#include "publish/playlist_listening.h"

namespace {

enum class AssetKind { kAudio, kCover, kPeaks };

struct AssetSlot {
    std::size_t line;
    AssetKind kind;
};

std::size_t KindsListed(const CArdvaneExtension& player) { return tunedock::ShowsWaveformSeekBar(player) ? 3 : 2; }

// Nothing for an index outside the playlist's assets.
std::optional<AssetSlot> FindAsset(const CArdvaneExtension& player, int index) {
    const std::size_t tracks = player.m_arrTracks.size();
    if (index < 0 || tracks == 0) return std::nullopt;
    const auto position = static_cast<std::size_t>(index);
    const std::size_t kind = position / tracks;
    if (kind >= KindsListed(player)) return std::nullopt;
    return AssetSlot{position % tracks, static_cast<AssetKind>(kind)};
}

tunedock::TrackField FieldOf(AssetKind kind) {
    return kind == AssetKind::kCover ? tunedock::kTrackCover : tunedock::kTrackUrl;
}

std::u16string PeaksAssetName(const CArdvaneExtension& player, std::size_t line) {
    if (!tunedock::publish::HearTrack(player, line)) return {};
    return std::u16string(tunedock::FieldAt(player.m_arrTracks[line], tunedock::kTrackUrl)) +
           tunedock::FromUtf8(tunedock::analysis::kPeaksFileSuffix);
}

}  // namespace

int tunedock::publish::AssetCount(const CArdvaneExtension& player) {
    return static_cast<int>(KindsListed(player) * player.m_arrTracks.size());
}

std::u16string tunedock::publish::AssetFileName(const CArdvaneExtension& player, int index) {
    auto slot = FindAsset(player, index);
    if (!slot) return {};
    if (slot->kind == AssetKind::kPeaks) return PeaksAssetName(player, slot->line);
    return std::u16string(tunedock::FieldAt(player.m_arrTracks[slot->line], FieldOf(slot->kind)));
}

void tunedock::publish::SetAssetFileName(CArdvaneExtension& player, int index, const char16_t* name) {
    auto slot = FindAsset(player, index);
    if (!slot || slot->kind == AssetKind::kPeaks) return;
    tunedock::TrackFields fields = tunedock::SplitTrackLine(player.m_arrTracks[slot->line]);
    fields[FieldOf(slot->kind)] = tunedock::ArgText(name);
    player.m_arrTracks[slot->line] = tunedock::JoinTrackLine(fields);
}
