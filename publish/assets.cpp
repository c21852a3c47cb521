// The playlist's files as the host sees them: every track line gives two
// assets, its audio file (indexes 0..n-1) and its cover (n..2n-1).
#include <tunedock/extension.h>

#include <optional>

#include "platform/text.h"
#include "platform/track_line.h"
#include "publish/player_publish.h"

namespace {

struct AssetSlot {
    std::size_t line;
    tunedock::TrackField field;
};

// Nothing for an index outside the playlist's 2n assets.
std::optional<AssetSlot> FindAsset(const StringArray& tracks, int index) {
    if (index < 0) return std::nullopt;
    auto position = static_cast<std::size_t>(index);
    if (position < tracks.size()) return AssetSlot{position, tunedock::kTrackUrl};
    if (position - tracks.size() < tracks.size()) return AssetSlot{position - tracks.size(), tunedock::kTrackCover};
    return std::nullopt;
}

}  // namespace

int tunedock::publish::AssetCount(const CArdvaneExtension& player) {
    return static_cast<int>(2 * player.m_arrTracks.size());
}

std::u16string tunedock::publish::AssetFileName(const CArdvaneExtension& player, int index) {
    auto slot = FindAsset(player.m_arrTracks, index);
    if (!slot) return {};
    return std::u16string(tunedock::FieldAt(player.m_arrTracks[slot->line], slot->field));
}

void tunedock::publish::SetAssetFileName(CArdvaneExtension& player, int index, const char16_t* name) {
    auto slot = FindAsset(player.m_arrTracks, index);
    if (!slot) return;
    tunedock::TrackFields fields = tunedock::SplitTrackLine(player.m_arrTracks[slot->line]);
    fields[slot->field] = tunedock::ArgText(name);
    player.m_arrTracks[slot->line] = tunedock::JoinTrackLine(fields);
}
