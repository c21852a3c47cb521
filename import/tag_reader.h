// What the import needs of a music file's tags, behind an interface so that
// ordering, naming and cover handling can be tested without files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

class TagReader {
public:
    virtual ~TagReader() = default;
    // False and a reason when the file cannot be read as audio.
    virtual bool Read(const std::string& path, FileTags& tags, std::string& reason) const = 0;
};

// The TagLib reader the module uses.
const TagReader& TagLibReader();

}  // namespace tunedock::import
