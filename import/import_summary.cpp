/*
 * Joins three counts into one line, taking the singular for exactly 1, so 0 gives "0 tracks" and 1
 * gives "1 track".
 */
#include "import/import_summary.h"

namespace tunedock::import {
namespace {

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string ImportSummary(int tracksAdded, int coversWritten, int filesSkipped) {
    return Counted(tracksAdded, "track", "tracks") + " added, " + Counted(coversWritten, "cover", "covers") +
           " written, " + Counted(filesSkipped, "file", "files") + " skipped";
}

}  // namespace tunedock::import
