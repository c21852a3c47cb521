/*
 * Opens a path for reading and wraps the outcome in a movable object that owns the descriptor or
 * carries the errno of the failed step. Open runs open, then fstat, and stores the descriptor only
 * once both have succeeded. Moving, Release and Close all leave -1 behind, which keeps one
 * descriptor from being closed twice.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tunedock {

FileToRead FileToRead::Open(const std::string& path) {
    FileToRead file;
    if (path.find('\0') != std::string::npos) {
        file.m_error = EINVAL;  // the system call would silently cut the path short
        return file;
    }
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        file.m_error = errno;
        return file;
    }
    if (fstat(descriptor, &file.m_status) != 0) {
        // Saved before close, which may set errno itself.
        file.m_error = errno;
        file.m_statusFailed = true;
        file.m_status = {};
        close(descriptor);
        return file;
    }
    file.m_descriptor = descriptor;
    return file;
}

FileToRead::~FileToRead() { Close(); }

FileToRead::FileToRead(FileToRead&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_error(other.m_error),
      m_statusFailed(other.m_statusFailed),
      m_status(other.m_status) {}

FileToRead& FileToRead::operator=(FileToRead&& other) noexcept {
    // A self-move would otherwise close the very descriptor it has to keep.
    if (this == &other) return *this;
    Close();
    m_descriptor = std::exchange(other.m_descriptor, -1);
    m_error = other.m_error;
    m_statusFailed = other.m_statusFailed;
    m_status = other.m_status;
    return *this;
}

int FileToRead::Release() { return std::exchange(m_descriptor, -1); }

void FileToRead::Close() {
    if (m_descriptor >= 0) close(m_descriptor);
    m_descriptor = -1;
}

}  // namespace tunedock
