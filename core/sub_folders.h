// Where published files go: the host's rules "EXT|SUB" send files of a type
// to a sub-folder of their own.
#pragma once

#include <string>
#include <string_view>

#include <tunedock/extension.h>

#include "platform/path_functions.h"

namespace tunedock {

// The sub-folder that the rules give the file's type, lower-case, or the
// empty text. The rules are lower-cased in place; the last match wins. A rule
// whose sub-folder would leave the folder counts as absent.
std::u16string PublishSubFolder(StringArray& rules, std::u16string_view fileName);

}  // namespace tunedock
