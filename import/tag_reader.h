// What the import needs of a music file's tags, behind an interface so that
// ordering, naming and cover handling can be tested without files.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "import/opened_file.h"

namespace tunedock::import {

struct FileTags {
    std::u16string title;
    std::u16string artist;
    std::u16string genre;
    std::u16string disc;   // as stored: "1", "2/2" or empty
    std::u16string track;  // as stored: "2/12", "10" or empty
    // The front cover (picture type 3), else the first picture; empty without one.
    std::vector<std::uint8_t> picture;
};

// How long the TagLib reader looks for a file's audio before it gives up:
// with the look at the file's start, a file is done with well within 2 s.
constexpr std::chrono::milliseconds kReadingTimeLimit{1500};

class TagReader {
public:
    virtual ~TagReader() = default;
    // False and a reason when the opened file cannot be read as audio.
    virtual bool Read(const OpenedFile& file, FileTags& tags, std::string& reason) const = 0;
};

// The TagLib reader the module uses.
const TagReader& TagLibReader();

}  // namespace tunedock::import
