#include "analysis/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/file_system.h"

namespace tunedock::analysis {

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
    m_size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

long RegularFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    for (;;) {
        ssize_t count = pread(m_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count >= 0 || errno != EINTR) return static_cast<long>(count);
    }
}

}  // namespace tunedock::analysis
