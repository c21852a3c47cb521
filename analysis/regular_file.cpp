#include "analysis/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/file_system.h"

namespace tunedock::analysis {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

}  // namespace

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    identity = IdentityOf(info);
    return true;
}

RegularFile::~RegularFile() {
    if (m_descriptor >= 0) close(m_descriptor);
}

bool RegularFile::Open(const std::string& path, std::string& reason) {
    if (path.find('\0') != std::string::npos) {
        reason = std::make_error_code(std::errc::invalid_argument).message();
        return false;
    }
    // Opening a pipe or a device may wait for a writer; without blocking it
    // answers at once, and fstat then tells what it is.
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        reason = std::error_code(errno, std::system_category()).message();
        return false;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0) {
        reason = std::error_code(errno, std::system_category()).message();
        close(descriptor);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = disk::NotARegularFile().message();
        close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    m_identity = IdentityOf(info);
    return true;
}

long RegularFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    for (;;) {
        ssize_t count = pread(m_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count >= 0 || errno != EINTR) return static_cast<long>(count);
    }
}

}  // namespace tunedock::analysis
