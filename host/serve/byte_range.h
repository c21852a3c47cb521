// Which bytes of a file a request's Range header asks for.
#pragma once

#include <cstdint>
#include <string_view>

namespace tunedock::host {

enum class RangeAnswer {
    Whole,          // 200 with the whole file: no range, a malformed one, or several
    Part,           // 206 with the bytes of one range
    Unsatisfiable,  // 416: the one range lies past the end of the file
};

struct RangeChoice {
    RangeAnswer answer = RangeAnswer::Whole;
    std::uint64_t first = 0;
    std::uint64_t length = 0;
};

// Only a single range is ever answered in part, so an answer never holds more
// bytes than the file and the work done does not grow with the header.
RangeChoice ChooseRange(std::string_view header, std::uint64_t fileSize);

}  // namespace tunedock::host
