// The type of a picture as its first bytes tell it: tags often claim a type
// the bytes do not have.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tunedock::import {

// "jpg", "png", "gif" or "webp"; empty for anything else.
std::string_view ImageExtension(std::span<const std::uint8_t> bytes);

}  // namespace tunedock::import
