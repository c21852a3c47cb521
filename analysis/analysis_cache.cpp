#include "analysis/analysis_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "analysis/cache_entry.h"
#include "analysis/file_entry.h"
#include "analysis/regular_file.h"
#include "platform/file_system.h"

namespace tunedock::analysis {
namespace {

// Only absolute paths count, as the XDG base directory rules say.
bool Usable(const char* folder) { return folder && folder[0] == '/'; }

// An entry's bytes, however many there are up to one more than the largest
// layout (so a longer file reads as no entry): open, one read, close, as a
// republish does for every file. Empty when it cannot be read; never waits
// on a pipe.
std::vector<std::uint8_t> ReadEntry(const std::string& path, std::size_t largest) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return {};
    std::vector<std::uint8_t> bytes(largest + 1);
    ssize_t count = 0;
    do count = pread(descriptor, bytes.data(), bytes.size(), 0);
    while (count < 0 && errno == EINTR);
    close(descriptor);
    bytes.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return bytes;
}

bool Write(const std::string& folder, const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) return false;
    return !disk::WriteFileReplacing(path, bytes);
}

}  // namespace

std::string AnalysisCache::EntryPath(const ContentKey& key) const { return m_folder + "/" + key.Hex() + ".analysis"; }

std::optional<TrackAnalysis> AnalysisCache::Load(const ContentKey& key) const {
    const std::vector<std::uint8_t> bytes = ReadEntry(EntryPath(key), kCacheEntryBytes);
    return DecodeCacheEntry(bytes, key);
}

std::optional<FileEntry> AnalysisCache::LoadFile(const std::string& path, const FileIdentity& identity) const {
    const std::vector<std::uint8_t> bytes = ReadEntry(m_folder + "/" + FileEntryName(path, identity), kFileEntryBytes);
    return DecodeFileEntry(bytes, path, identity);
}

bool AnalysisCache::StoreFile(const std::string& path, const FileIdentity& identity, const ContentKey& key,
                              const TrackAnalysis& analysis) const {
    return Write(m_folder, m_folder + "/" + FileEntryName(path, identity),
                 EncodeFileEntry(path, identity, key, analysis));
}

bool AnalysisCache::Store(const ContentKey& key, const TrackAnalysis& analysis) const {
    return Write(m_folder, EntryPath(key), EncodeCacheEntry(key, analysis));
}

std::string CacheFolderFor(const char* xdgCacheHome, const char* home) {
    if (Usable(xdgCacheHome)) return std::string(xdgCacheHome) + "/tunedock/analysis";
    if (Usable(home)) return std::string(home) + "/.cache/tunedock/analysis";
    return {};
}

std::string DefaultCacheFolder() { return CacheFolderFor(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")); }

}  // namespace tunedock::analysis
