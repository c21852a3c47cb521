// A music file opened for reading by offset: hashed and decoded through the
// same descriptor, so both see the same file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tunedock::analysis {

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False and the system's reason when the path cannot be opened or is not
    // a regular file; a pipe or device is refused without waiting for it.
    bool Open(const std::string& path, std::string& reason);
    std::uint64_t Size() const { return m_size; }
    // Fills bytes from the offset on: the count read, 0 at the end, -1 on an
    // error (errno says which).
    long ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;

private:
    int m_descriptor = -1;
    std::uint64_t m_size = 0;
};

}  // namespace tunedock::analysis
