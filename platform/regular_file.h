// Opening a file for reading without waiting, and finding what it is.
//
// Opening a pipe for reading waits for a writer, and opening a terminal may
// make it the process's own: opened non-blocking and without a controlling
// terminal, any path answers at once, and its status then tells whether it is
// a regular file worth reading.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/file_kind.h"

namespace tunedock {

// An open descriptor with the status it had when opened, closed when this
// goes; or the errno of the call that failed.
class FileToRead {
public:
    FileToRead() = default;
    ~FileToRead();
    FileToRead(FileToRead&& other) noexcept;
    FileToRead& operator=(FileToRead&& other) noexcept;
    FileToRead(const FileToRead&) = delete;
    FileToRead& operator=(const FileToRead&) = delete;

    // Whatever the path names, folders and pipes too; a path holding a NUL
    // opens nothing (EINVAL). Never blocks.
    static FileToRead Open(const std::string& path);

    bool IsOpen() const { return m_descriptor >= 0; }
    bool IsRegular() const { return IsOpen() && Kind() == FileKind::kRegular; }
    int Descriptor() const { return m_descriptor; }
    // The errno of the open or the fstat that failed; 0 when open.
    int Error() const { return m_error; }
    // The file opened but its status could not be read (Error() says why).
    bool StatusFailed() const { return m_statusFailed; }
    // As fstat found it when opened.
    const struct stat& Status() const { return m_status; }
    FileKind Kind() const { return KindOfMode(m_status.st_mode); }
    std::uint64_t Size() const { return static_cast<std::uint64_t>(m_status.st_size); }
    // The descriptor becomes the caller's to close.
    int Release();

private:
    void Close();

    int m_descriptor = -1;
    int m_error = 0;
    bool m_statusFailed = false;
    struct stat m_status {};
};

}  // namespace tunedock
