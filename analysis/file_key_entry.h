// What lets a republish skip reading its files: a small entry per file and
// state (its path and identity) that names the content key it was found to
// have, so an unchanged file is looked up without being hashed. Entries are
// outside bytes: a reader trusts nothing that its checks do not prove.
//
// Layout (integers little-endian):
//   0   4  "TDFK"
//   4   4  kAnalysisVersion
//   8  40  the identity: device, inode, size, modified ns, changed ns
//   48 16  the content key, high half then low half
//   64  8  XXH64 of the bytes before it and of the path
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/content_key.h"
#include "analysis/regular_file.h"

namespace tunedock::analysis {

inline constexpr std::size_t kFileKeyEntryBytes = 72;

std::vector<std::uint8_t> EncodeFileKeyEntry(std::string_view path, const FileIdentity& identity,
                                             const ContentKey& key);
// None unless the bytes are a whole, intact entry of this version for this
// path in this state.
std::optional<ContentKey> DecodeFileKeyEntry(std::span<const std::uint8_t> bytes, std::string_view path,
                                             const FileIdentity& identity);
// The entry's name in the cache: a hash of the path and the identity.
std::string FileKeyEntryName(std::string_view path, const FileIdentity& identity);

}  // namespace tunedock::analysis
