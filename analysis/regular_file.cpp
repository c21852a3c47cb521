/*
 * Takes a file's identity either from a path or from the status held by an opened file, through
 * the same conversion, so the two can be compared. Open must succeed before ReadAt has a
 * descriptor to read from.
 */
#include "analysis/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/file_system.h"
#include "platform/regular_file.h"

namespace tunedock::analysis {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
    // Widened before multiplying, so the product is computed in 64 bits.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

}  // namespace

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    // The identity is left untouched on failure.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    identity = IdentityOf(info);
    return true;
}

bool RegularFile::Open(const std::string& path, std::string& reason) {
    FileToRead file = FileToRead::Open(path);
    if (!file.IsOpen() || file.StatusFailed()) {
        reason = std::error_code(file.Error(), std::system_category()).message();
        return false;
    }
    if (!file.IsRegular()) {
        reason = disk::NotARegularFile().message();
        return false;
    }
    // Members change only after both checks pass, so a failed Open keeps the earlier state; the
    // status is read before the file is moved away.
    m_identity = IdentityOf(file.Status());
    m_file = std::move(file);
    return true;
}

long RegularFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    for (;;) {
        // pread leaves the descriptor's position alone. Only an interrupted call is repeated; a
        // short count goes back to the caller.
        ssize_t count = pread(m_file.Descriptor(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count >= 0 || errno != EINTR) return static_cast<long>(count);
    }
}

}  // namespace tunedock::analysis
