/*
 * Hashes a file chunk by chunk, so memory use does not grow with its size, and spells the
 * resulting key in hexadecimal. The caller's key is set only once the whole file has been read.
 */
#include "analysis/content_key.h"

#include <xxhash.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "analysis/track_analysis.h"

namespace tunedock::analysis {

std::string ContentKey::Hex() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    // Each turn writes one digit of both halves, lowest four bits rightmost: a high half of 0x1f
    // puts 'f' at index 15 and '1' at 14.
    for (int i = 0; i < 16; ++i) {
        text[static_cast<std::size_t>(15 - i)] = kDigits[(high >> (4 * i)) & 0xF];
        text[static_cast<std::size_t>(31 - i)] = kDigits[(low >> (4 * i)) & 0xF];
    }
    return text;
}

bool HashContent(const RegularFile& file, ContentKey& key, std::string& reason) {
    // Read into a buffer that stays in the core's cache, never zeroed first.
    constexpr std::size_t kChunk = std::size_t{256} << 10;
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), &XXH3_freeState);
    if (!state || XXH3_128bits_reset_withSeed(state.get(), kAnalysisVersion) != XXH_OK) {
        reason = std::make_error_code(std::errc::not_enough_memory).message();
        return false;
    }
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kChunk);
    std::uint64_t offset = 0;
    for (;;) {
        long count = file.ReadAt(offset, {chunk.get(), kChunk});
        if (count < 0) {
            reason = "cannot read: " + std::error_code(errno, std::system_category()).message();
            return false;
        }
        if (count == 0) break;
        XXH3_128bits_update(state.get(), chunk.get(), static_cast<std::size_t>(count));
        // Advances by what was read, not by the chunk size, so a short read skips nothing; only a
        // count of zero ends the loop.
        offset += static_cast<std::uint64_t>(count);
    }
    XXH128_hash_t hash = XXH3_128bits_digest(state.get());
    key = {hash.high64, hash.low64};
    return true;
}

}  // namespace tunedock::analysis
