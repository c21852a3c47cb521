/*
 * Turns a file's key and analysis into a cache entry and back, in two layouts that differ in
 * magic, length and whether figures follow the key. Encoding appends heading, key, figures and
 * checksum in that order. Decoding picks the layout by length, then proves heading and checksum
 * before it reads key and figures. The path is hashed but not stored, so a reader must bring the
 * same path and identity.
 */
#include "analysis/file_entry.h"

#include <xxhash.h>

#include <algorithm>

namespace tunedock::analysis {
namespace {

// Where each layout differs; the heading (magic, version, identity) and the
// key lie alike in both.
struct Layout {
    std::uint8_t magic[4];
    std::size_t bytes;
};
constexpr Layout kWhole = {{'T', 'D', 'F', 'A'}, kFileEntryBytes};
constexpr Layout kKeyOnly = {{'T', 'D', 'F', 'K'}, kKeyOnlyFileEntryBytes};
// After the magic, the version and five identity fields of 8 bytes: 4 + 4 + 40 = 48.
constexpr std::size_t kKeyAt = 48;
constexpr std::size_t kFiguresAt = 64;

// The checksum fills the last 8 bytes: at 72 - 8 = 64 in the key-only layout.
std::size_t ChecksumAt(const Layout& layout) { return layout.bytes - 8; }

std::vector<std::uint8_t> Heading(const Layout& layout, const FileIdentity& identity) {
    std::vector<std::uint8_t> bytes(std::begin(layout.magic), std::end(layout.magic));
    bytes.reserve(layout.bytes);
    PutUnsigned(bytes, kAnalysisVersion, 4);
    for (std::uint64_t value :
         {identity.device, identity.inode, identity.size, static_cast<std::uint64_t>(identity.modifiedNs),
          static_cast<std::uint64_t>(identity.changedNs)})
        PutUnsigned(bytes, value, 8);
    return bytes;
}

// The first `count` bytes, then the path.
std::vector<std::uint8_t> WithPath(std::span<const std::uint8_t> bytes, std::size_t count, std::string_view path) {
    std::vector<std::uint8_t> all(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    all.insert(all.end(), path.begin(), path.end());
    return all;
}

std::uint64_t Checksum(const Layout& layout, std::span<const std::uint8_t> bytes, std::string_view path) {
    const std::vector<std::uint8_t> all = WithPath(bytes, ChecksumAt(layout), path);
    return XXH64(all.data(), all.size(), 0);
}

// The analysis must be given for kWhole and null for kKeyOnly; otherwise the bytes do not add up
// to the layout's length, on which the checksum's place rests.
std::vector<std::uint8_t> Encode(const Layout& layout, std::string_view path, const FileIdentity& identity,
                                 const ContentKey& key, const TrackAnalysis* analysis) {
    std::vector<std::uint8_t> bytes = Heading(layout, identity);
    PutUnsigned(bytes, key.high, 8);
    PutUnsigned(bytes, key.low, 8);
    if (analysis) PutFigures(bytes, *analysis);
    PutUnsigned(bytes, Checksum(layout, bytes, path), 8);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodeFileEntry(std::string_view path, const FileIdentity& identity, const ContentKey& key,
                                          const TrackAnalysis& analysis) {
    return Encode(kWhole, path, identity, key, &analysis);
}

std::vector<std::uint8_t> EncodeKeyOnlyFileEntry(std::string_view path, const FileIdentity& identity,
                                                 const ContentKey& key) {
    return Encode(kKeyOnly, path, identity, key, nullptr);
}

std::optional<FileEntry> DecodeFileEntry(std::span<const std::uint8_t> bytes, std::string_view path,
                                         const FileIdentity& identity) {
    // Any length but 72 is taken for the whole layout, and the next check turns away what does not
    // fit. That check must precede the reads, as std::equal relies on the full length.
    const Layout& layout = bytes.size() == kKeyOnly.bytes ? kKeyOnly : kWhole;
    if (bytes.size() != layout.bytes) return std::nullopt;
    const std::vector<std::uint8_t> heading = Heading(layout, identity);
    // One comparison covers magic, version and identity, so an entry made before the file's size
    // or times changed is refused.
    if (!std::equal(heading.begin(), heading.end(), bytes.begin())) return std::nullopt;
    if (GetUnsigned(bytes, ChecksumAt(layout), 8) != Checksum(layout, bytes, path)) return std::nullopt;
    FileEntry entry{{GetUnsigned(bytes, kKeyAt, 8), GetUnsigned(bytes, kKeyAt + 8, 8)}, std::nullopt};
    // The reference is bound to one of the two constants, so its address tells which layout it is.
    if (&layout == &kKeyOnly) return entry;
    entry.analysis = GetFigures(bytes, kFiguresAt);
    if (!entry.analysis) return std::nullopt;
    return entry;
}

// Named by the earlier layout's heading, so that its entries are still found.
std::string FileEntryName(std::string_view path, const FileIdentity& identity) {
    const std::vector<std::uint8_t> heading = Heading(kKeyOnly, identity);
    const std::vector<std::uint8_t> all = WithPath(heading, heading.size(), path);
    const XXH128_hash_t hash = XXH3_128bits_withSeed(all.data(), all.size(), kAnalysisVersion);
    return ContentKey{hash.high64, hash.low64}.Hex() + ".file";
}

}  // namespace tunedock::analysis
