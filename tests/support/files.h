// Whole files for tests: bytes as they stand, and fixtures as the module's text (CR LF kept).
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace tunedock::testing {

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file) throw std::runtime_error("cannot write " + path);
}

// A UTF-8 file under tests/fixtures/.
inline std::u16string ReadFixtureText(const std::string& name) {
    return FromUtf8(ReadFileBytes(std::string(TUNEDOCK_FIXTURES_DIR) + "/" + name));
}

}  // namespace tunedock::testing
