// Running the built tunedock host from a test, and reading what it wrote.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace tunedock::testing {

inline ProcessResult Host(std::vector<std::string> args) {
    args.insert(args.begin(), TUNEDOCK_HOST_PATH);
    return RunProcess(args);
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tunedock::testing
