// The logo picture, kept in an image list for the life of the object.
#include <tunedock/extension.h>

#include "core/resource_ids.h"
#include "platform/bmp_image.h"
#include "platform/image_list.h"
#include "platform/resources.h"

namespace {
constexpr COLORREF kLogoMaskColor = RGB(192, 192, 192);
}

void CArdvaneExtension::LoadLogo() {
    m_imlLogo.reset();
    auto bytes = tunedock::FindModuleResource(tunedock::kBitmapResource, tunedock::ResourceId(tunedock::kLogoBitmapId));
    if (!bytes) return;
    auto bitmap = tunedock::DecodeBmp(*bytes);
    if (!bitmap) return;
    m_nLogoWidth = bitmap->width;
    m_nLogoHeight = bitmap->height;
    m_imlLogo = std::make_unique<tunedock::ImageList>(m_nLogoWidth, m_nLogoHeight, 0, 1);
    m_imlLogo->Add(*bitmap, kLogoMaskColor);
}
