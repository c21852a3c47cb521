// The line that sums an import up: "9 tracks added, 5 covers written, 1 file skipped".
#pragma once

#include <string>

namespace tunedock::import {

std::string ImportSummary(int tracksAdded, int coversWritten, int filesSkipped);

}  // namespace tunedock::import
