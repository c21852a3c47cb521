// Numbers of the module's resources, as its resource manifest binds them.
#pragma once

namespace tunedock {

constexpr int kToolbarBitmapId = 31960;
constexpr int kTracksDialogId = 31961;
constexpr int kSettingsDialogId = 31962;
constexpr int kTrackDialogId = 31963;
constexpr int kLogoBitmapId = 32537;

inline constexpr const char* kPlayerScriptResource = "TUNEDOCK.MIN.JS";

}  // namespace tunedock
