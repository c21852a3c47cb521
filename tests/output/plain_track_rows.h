// The track rows written the plain way, one append per piece and one character
// at a time: what the fast writer must match byte for byte.
#pragma once

#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock::testing {

std::u16string PlainEscapeHtml(std::u16string_view text);
std::u16string PlainTrackRows(const StringArray& tracks, std::u16string_view sharedFolder, StringArray rules);

}  // namespace tunedock::testing
