// The logo picture, kept in an image list for the life of the object.
#include <tunedock/extension.h>

#include "core/player_core.h"
#include "core/resource_ids.h"
#include "platform/bmp_image.h"
#include "platform/image_list.h"
#include "platform/resources.h"

namespace {
constexpr COLORREF kLogoMaskColor = RGB(192, 192, 192);
}

// The old list is dropped first, so a missing or undecodable bitmap leaves the player with no logo
// list, while the width and height keep their earlier values.
void tunedock::core::LoadLogo(CArdvaneExtension& player) {
    player.m_imlLogo.reset();
    auto bytes = FindModuleResource(kBitmapResource, ResourceId(kLogoBitmapId));
    if (!bytes) return;
    auto bitmap = DecodeBmp(*bytes);
    if (!bitmap) return;
    player.m_nLogoWidth = bitmap->width;
    player.m_nLogoHeight = bitmap->height;
    // The list takes its image size from the members just set.
    player.m_imlLogo = std::make_unique<ImageList>(player.m_nLogoWidth, player.m_nLogoHeight, 0, 1);
    player.m_imlLogo->Add(*bitmap, kLogoMaskColor);
}
