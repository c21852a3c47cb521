// The publishing slots of the player: the page head, the copied files and the
// assets, answered by the publish subsystem.
#include <tunedock/extension.h>

#include "publish/player_publish.h"
#include "publish/playlist_listening.h"

std::u16string CArdvaneExtension::GetHeaderHtml() { return tunedock::publish::HeadText(*this); }

int CArdvaneExtension::CopyFiles(const char16_t* folder, const char16_t* second) {
    // Both copy slots share one path: this one passes a null observer and hands back the result
    // unchanged.
    return CopyFilesObserved(folder, second, nullptr);
}

// The second argument has no effect here; folder and observer go on as given, and the observer is
// null when the call came through CopyFiles.
int CArdvaneExtension::CopyFilesObserved(const char16_t* folder, const char16_t* /*second*/,
                                         CCopyFilesObserver* observer) {
    return tunedock::publish::CopyPlayerFiles(*this, folder, observer);
}

int CArdvaneExtension::AnalyseTracks(CAnalysisObserver* observer) {
    return tunedock::publish::AnalysePlaylist(*this, observer);
}

int CArdvaneExtension::GetAssetCount() { return tunedock::publish::AssetCount(*this); }

// The index is handed on as given, so the publish subsystem decides what an index outside the
// asset count yields.
std::u16string CArdvaneExtension::GetAssetFileName(int index) { return tunedock::publish::AssetFileName(*this, index); }

void CArdvaneExtension::SetAssetFileName(int index, const char16_t* name) {
    tunedock::publish::SetAssetFileName(*this, index, name);
}
