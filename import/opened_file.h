// A music file opened for reading, or the reason it cannot be, in the words
// the import's lines use. Only a regular file is ever opened: a pipe is
// never waited on and a device never read.
#pragma once

#include <cstdint>
#include <string>

#include "platform/regular_file.h"

namespace tunedock::import {

class OpenedFile {
public:
    static OpenedFile Open(const std::string& path);

    bool IsOpen() const { return m_file.IsOpen(); }
    int Descriptor() const { return m_file.Descriptor(); }
    const std::string& Path() const { return m_path; }
    std::uint64_t Size() const { return IsOpen() ? m_file.Size() : 0; }
    // Why it is not open; empty when it is.
    const std::string& Problem() const { return m_problem; }

private:
    OpenedFile(std::string path, FileToRead file, std::string problem);

    std::string m_path;
    FileToRead m_file;
    std::string m_problem;
};

// Why a path cannot be opened or listed, for the error the system gave.
std::string ReasonForError(int error);

}  // namespace tunedock::import
