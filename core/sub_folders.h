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

namespace tunedock::core {

// The player's publish rules applied to the file's name (the rules are
// lower-cased in place).
std::u16string PlayerSubFolder(CArdvaneExtension& player, const char16_t* fileName);

// Creates root plus the file's sub-folder and answers the sub-folder with a
// separator after it, or the empty text when the rules give none.
std::u16string PrepareImagesFolder(CArdvaneExtension& player, const char16_t* root, const char16_t* fileName);

// The player's publish root when it has one, else folder.
std::u16string PublishRoot(const CArdvaneExtension& player, const char16_t* folder);

std::u16string SharedFolder(const CArdvaneExtension& player);

}  // namespace tunedock::core
