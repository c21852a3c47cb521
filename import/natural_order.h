// How a playlist made from files is ordered: disc, then track number, then
// the file name with its digits read as numbers ("track 2" before "track 10").
#pragma once

#include <cstdint>
#include <string_view>

namespace tunedock::import {

// The number a disc or track tag starts with ("2/12" is 2); nullopt-like
// kNoNumber when the tag does not start with digits.
constexpr std::uint64_t kNoNumber = UINT64_MAX;
std::uint64_t LeadingNumber(std::u16string_view tag);

// Negative, zero or positive as a sorts before, with or after b. Runs of
// digits compare by value, letters without regard to ASCII case; names that
// tie that way fall back to their exact text.
int CompareNatural(std::u16string_view a, std::u16string_view b);

}  // namespace tunedock::import
