// Arbitrary bytes as a cache entry: read as they are (the key taken from
// them, so the checks past the key run), then with their checksum made
// right, so that the figures' own checks run too. An entry that is accepted
// must write back as exactly the bytes it was read from. The same bytes as
// an entry for a file in the state the bytes state, of either layout, and
// with the whole layout's checksum made right.
#include <xxhash.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/cache_entry.h"
#include "analysis/file_entry.h"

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

constexpr std::string_view kPath = "/music/a.mp3";

// The identity the entry's own bytes state, so that the checks past it run.
void CheckFileEntry(const std::vector<std::uint8_t>& bytes) {
    using namespace tunedock::analysis;
    FileIdentity identity;
    std::uint64_t fields[5] = {};
    for (std::size_t field = 0; field < 5; ++field)
        for (std::size_t i = 0; i < 8 && 8 + 8 * field + i < bytes.size(); ++i)
            fields[field] |= std::uint64_t{bytes[8 + 8 * field + i]} << (8 * i);
    identity = {fields[0], fields[1], fields[2], static_cast<std::int64_t>(fields[3]),
                static_cast<std::int64_t>(fields[4])};
    std::optional<FileEntry> entry = DecodeFileEntry(bytes, kPath, identity);
    if (!entry) return;
    const std::vector<std::uint8_t> again = entry->analysis
                                                ? EncodeFileEntry(kPath, identity, entry->key, *entry->analysis)
                                                : EncodeKeyOnlyFileEntry(kPath, identity, entry->key);
    if (again != bytes) std::abort();
}

void PutChecksum(std::vector<std::uint8_t>& bytes, std::uint64_t checksum) {
    for (std::size_t i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tunedock::analysis::kCacheEntryBytes;
    using tunedock::analysis::kFileEntryBytes;
    std::vector<std::uint8_t> bytes(data, data + size);
    Check(bytes);
    CheckFileEntry(bytes);
    if (bytes.size() == kCacheEntryBytes) {
        PutChecksum(bytes, XXH64(bytes.data(), kCacheEntryBytes - 8, 0));
        Check(bytes);
    }
    if (bytes.size() == kFileEntryBytes) {
        std::vector<std::uint8_t> summed(bytes.begin(), bytes.end() - 8);
        summed.insert(summed.end(), kPath.begin(), kPath.end());
        PutChecksum(bytes, XXH64(summed.data(), summed.size(), 0));
        CheckFileEntry(bytes);
    }
    return 0;
}
