#include "analysis/analysis_cache.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "analysis/cache_entry.h"
#include "analysis/file_key_entry.h"
#include "analysis/regular_file.h"
#include "platform/file_system.h"

namespace tunedock::analysis {
namespace {

// Only absolute paths count, as the XDG base directory rules say.
bool Usable(const char* folder) { return folder && folder[0] == '/'; }

}  // namespace

std::string AnalysisCache::EntryPath(const ContentKey& key) const { return m_folder + "/" + key.Hex() + ".analysis"; }

std::optional<TrackAnalysis> AnalysisCache::Load(const ContentKey& key) const {
    RegularFile file;
    std::string reason;
    if (!file.Open(EntryPath(key), reason) || file.Size() != kCacheEntryBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(kCacheEntryBytes);
    if (file.ReadAt(0, bytes) != static_cast<long>(bytes.size())) return std::nullopt;
    return DecodeCacheEntry(bytes, key);
}

std::optional<ContentKey> AnalysisCache::LoadKey(const std::string& path, const FileIdentity& identity) const {
    RegularFile file;
    std::string reason;
    if (!file.Open(m_folder + "/" + FileKeyEntryName(path, identity), reason) || file.Size() != kFileKeyEntryBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(kFileKeyEntryBytes);
    if (file.ReadAt(0, bytes) != static_cast<long>(bytes.size())) return std::nullopt;
    return DecodeFileKeyEntry(bytes, path, identity);
}

bool AnalysisCache::StoreKey(const std::string& path, const FileIdentity& identity, const ContentKey& key) const {
    std::error_code failure;
    std::filesystem::create_directories(m_folder, failure);
    if (failure) return false;
    return !disk::WriteFileReplacing(m_folder + "/" + FileKeyEntryName(path, identity),
                                     EncodeFileKeyEntry(path, identity, key));
}

bool AnalysisCache::Store(const ContentKey& key, const TrackAnalysis& analysis) const {
    std::error_code failure;
    std::filesystem::create_directories(m_folder, failure);
    if (failure) return false;
    return !disk::WriteFileReplacing(EntryPath(key), EncodeCacheEntry(key, analysis));
}

std::string CacheFolderFor(const char* xdgCacheHome, const char* home) {
    if (Usable(xdgCacheHome)) return std::string(xdgCacheHome) + "/tunedock/analysis";
    if (Usable(home)) return std::string(home) + "/.cache/tunedock/analysis";
    return {};
}

std::string DefaultCacheFolder() { return CacheFolderFor(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")); }

}  // namespace tunedock::analysis
