// A page's own HTML, read from the designer's file for `publish --content`.
#pragma once

#include <cstdint>
#include <string>

namespace tunedock::host {

// Larger content is surely not a page's body.
constexpr std::uint64_t kLargestPageContent = std::uint64_t{16} * 1024 * 1024;

// The file's text: a regular file of UTF-8 text up to kLargestPageContent
// bytes. False and a message naming the file and the trouble otherwise.
bool ReadPageContent(const std::string& path, std::string& text, std::string& error);

}  // namespace tunedock::host
