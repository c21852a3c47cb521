// Arbitrary bytes as a cache entry: read as they are (the key taken from
// them, so the checks past the key run), then with their checksum made
// right, so that the figures' own checks run too. An entry that is accepted
// must write back as exactly the bytes it was read from. The same bytes as
// an entry naming a file's content key, for the state the bytes state.
#include <xxhash.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/cache_entry.h"
#include "analysis/file_key_entry.h"

namespace {

tunedock::analysis::ContentKey KeyIn(const std::vector<std::uint8_t>& bytes) {
    tunedock::analysis::ContentKey key;
    for (std::size_t i = 0; i < 8 && 16 + i < bytes.size(); ++i) {
        key.high |= std::uint64_t{bytes[8 + i]} << (8 * i);
        key.low |= std::uint64_t{bytes[16 + i]} << (8 * i);
    }
    return key;
}

void Check(const std::vector<std::uint8_t>& bytes) {
    using namespace tunedock::analysis;
    const ContentKey key = KeyIn(bytes);
    std::optional<TrackAnalysis> analysis = DecodeCacheEntry(bytes, key);
    if (analysis && EncodeCacheEntry(key, *analysis) != bytes) std::abort();
}

// The identity the entry's own bytes state, so that the checks past it run.
void CheckFileKey(const std::vector<std::uint8_t>& bytes) {
    using namespace tunedock::analysis;
    constexpr std::string_view kPath = "/music/a.mp3";
    FileIdentity identity;
    std::uint64_t fields[5] = {};
    for (std::size_t field = 0; field < 5; ++field)
        for (std::size_t i = 0; i < 8 && 8 + 8 * field + i < bytes.size(); ++i)
            fields[field] |= std::uint64_t{bytes[8 + 8 * field + i]} << (8 * i);
    identity = {fields[0], fields[1], fields[2], static_cast<std::int64_t>(fields[3]),
                static_cast<std::int64_t>(fields[4])};
    std::optional<ContentKey> key = DecodeFileKeyEntry(bytes, kPath, identity);
    if (key && EncodeFileKeyEntry(kPath, identity, *key) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tunedock::analysis::kCacheEntryBytes;
    std::vector<std::uint8_t> bytes(data, data + size);
    Check(bytes);
    CheckFileKey(bytes);
    if (bytes.size() != kCacheEntryBytes) return 0;
    const std::uint64_t checksum = XXH64(bytes.data(), kCacheEntryBytes - 8, 0);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[kCacheEntryBytes - 8 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    Check(bytes);
    return 0;
}
