// Where the player's published files go, answered by the core's sub-folder rules.
#include <tunedock/extension.h>

#include "core/sub_folders.h"

// Hands each folder question to the core along with the object itself, so the path rules stay in
// one place and can draw on the player's current settings.
std::u16string CArdvaneExtension::GetPublishSubFolder(const char16_t* fileName) {
    return tunedock::core::PlayerSubFolder(*this, fileName);
}

std::u16string CArdvaneExtension::PrepareImagesFolder(const char16_t* root, const char16_t* fileName) {
    return tunedock::core::PrepareImagesFolder(*this, root, fileName);
}

std::u16string CArdvaneExtension::GetPublishRoot(const char16_t* folder) {
    return tunedock::core::PublishRoot(*this, folder);
}

// Asks the core instead of returning m_strSharedFolder, the text SetSharedFolder stores, directly.
std::u16string CArdvaneExtension::GetSharedFolder() { return tunedock::core::SharedFolder(*this); }
