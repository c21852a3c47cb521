/*
 * Writes and reads a 72-byte cache entry that ties a path and file identity to a content key.
 * Heading builds the first 48 bytes for the encoder, the decoder and the entry's name alike, so a
 * change to it alters all three. The decoder compares the stored heading with the expected one,
 * then verifies the checksum, and only then hands out the key.
 */
#include "analysis/file_key_entry.h"

#include <xxhash.h>

#include <algorithm>

#include "analysis/track_analysis.h"

namespace tunedock::analysis {
namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'D', 'F', 'K'};
constexpr std::size_t kKeyAt = 48;
constexpr std::size_t kChecksumAt = 64;

void PutUnsigned(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
    // Lowest byte first: 0x0102 with size 4 gives 02 01 00 00. The size may be at most 8, since
    // shifting by 64 bits is undefined.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t value = 0;
    // The byte is widened before the shift, which goes up to 56 bits and would overrun an int.
    for (std::size_t i = 0; i < 8; ++i) value |= std::uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

std::vector<std::uint8_t> Heading(const FileIdentity& identity) {
    std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    bytes.reserve(kFileKeyEntryBytes);
    PutUnsigned(bytes, kAnalysisVersion, 4);
    for (std::uint64_t value :
         {identity.device, identity.inode, identity.size, static_cast<std::uint64_t>(identity.modifiedNs),
          static_cast<std::uint64_t>(identity.changedNs)})
        PutUnsigned(bytes, value, 8);
    return bytes;
}

// The bytes before the checksum, then the path.
std::vector<std::uint8_t> WithPath(std::span<const std::uint8_t> bytes, std::size_t count, std::string_view path) {
    std::vector<std::uint8_t> all(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    all.insert(all.end(), path.begin(), path.end());
    return all;
}

// The path is hashed in although the entry does not hold it, so an entry read for another path
// fails the comparison.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes, std::string_view path) {
    const std::vector<std::uint8_t> all = WithPath(bytes, kChecksumAt, path);
    return XXH64(all.data(), all.size(), 0);
}

}  // namespace

std::vector<std::uint8_t> EncodeFileKeyEntry(std::string_view path, const FileIdentity& identity,
                                             const ContentKey& key) {
    std::vector<std::uint8_t> bytes = Heading(identity);
    PutUnsigned(bytes, key.high, 8);
    PutUnsigned(bytes, key.low, 8);
    PutUnsigned(bytes, Checksum(bytes, path), 8);
    return bytes;
}

std::optional<ContentKey> DecodeFileKeyEntry(std::span<const std::uint8_t> bytes, std::string_view path,
                                             const FileIdentity& identity) {
    // The exact length is settled first, because the heading comparison below does no bounds check
    // of its own.
    if (bytes.size() != kFileKeyEntryBytes) return std::nullopt;
    const std::vector<std::uint8_t> heading = Heading(identity);
    if (!std::equal(heading.begin(), heading.end(), bytes.begin())) return std::nullopt;
    if (GetUnsigned(bytes, kChecksumAt) != Checksum(bytes, path)) return std::nullopt;
    return ContentKey{GetUnsigned(bytes, kKeyAt), GetUnsigned(bytes, kKeyAt + 8)};
}

std::string FileKeyEntryName(std::string_view path, const FileIdentity& identity) {
    const std::vector<std::uint8_t> heading = Heading(identity);
    const std::vector<std::uint8_t> all = WithPath(heading, heading.size(), path);
    const XXH128_hash_t hash = XXH3_128bits_withSeed(all.data(), all.size(), kAnalysisVersion);
    return ContentKey{hash.high64, hash.low64}.Hex() + ".file";
}

}  // namespace tunedock::analysis
