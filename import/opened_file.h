// A music file opened for reading, or the reason it cannot be, in the words
// the import's lines use. Only a regular file is ever opened: a pipe is
// never waited on and a device never read.
#pragma once

#include <cstdint>
#include <string>

namespace tunedock::import {

class OpenedFile {
public:
    static OpenedFile Open(const std::string& path);

    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    bool IsOpen() const { return m_descriptor >= 0; }
    int Descriptor() const { return m_descriptor; }
    const std::string& Path() const { return m_path; }
    std::uint64_t Size() const { return m_size; }
    // Why it is not open; empty when it is.
    const std::string& Problem() const { return m_problem; }

private:
    OpenedFile(std::string path, int descriptor, std::uint64_t size, std::string problem);

    std::string m_path;
    int m_descriptor = -1;
    std::uint64_t m_size = 0;
    std::string m_problem;
};

// Why a path cannot be opened or listed, for the error the system gave.
std::string ReasonForError(int error);

}  // namespace tunedock::import
