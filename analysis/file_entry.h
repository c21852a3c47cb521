// What lets a republish skip reading its files: a small entry per file and
// state (its path and identity) that holds the content key it was found to
// have and its analysis, so that an unchanged file is answered with one read
// and without being opened. Entries are outside bytes: a reader trusts
// nothing that its checks do not prove.
//
// Layout (integers little-endian):
//   0     4  "TDFA"
//   4     4  kAnalysisVersion
//   8    40  the identity: device, inode, size, modified ns, changed ns
//   48   16  the content key, high half then low half
//   64 1048  the figures (entry_bytes.h)
//   1112  8  XXH64 of the bytes before it and of the path
//
// Entries written before the analysis went into them ("TDFK", 72 bytes: the
// key at 48, the checksum at 64) name the key alone; they are still read, and
// the analysis is then looked up by the key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/content_key.h"
#include "analysis/entry_bytes.h"
#include "analysis/regular_file.h"
#include "analysis/track_analysis.h"

namespace tunedock::analysis {

inline constexpr std::size_t kFileEntryBytes = 64 + kFigureBytes + 8;
inline constexpr std::size_t kKeyOnlyFileEntryBytes = 72;

struct FileEntry {
    ContentKey key;
    std::optional<TrackAnalysis> analysis;  // none in a key-only entry
    bool operator==(const FileEntry&) const = default;
};

std::vector<std::uint8_t> EncodeFileEntry(std::string_view path, const FileIdentity& identity, const ContentKey& key,
                                          const TrackAnalysis& analysis);
// The earlier layout, which this cache no longer writes; its one home, shared
// by the reader and the tests.
std::vector<std::uint8_t> EncodeKeyOnlyFileEntry(std::string_view path, const FileIdentity& identity,
                                                 const ContentKey& key);
// None unless the bytes are a whole, intact entry of either layout, of this
// version, for this path in this state.
std::optional<FileEntry> DecodeFileEntry(std::span<const std::uint8_t> bytes, std::string_view path,
                                         const FileIdentity& identity);
// The entry's name in the cache, the same for both layouts: a hash of the
// path and the identity.
std::string FileEntryName(std::string_view path, const FileIdentity& identity);

}  // namespace tunedock::analysis
