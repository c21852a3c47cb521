// Reading breakpoint records, shared by the breakpoint switch and the
// breakpoint stylesheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock {

enum BreakpointFieldIndex {
    kBreakpointFontSize = 0,
    kBreakpointPaddingH = 1,
    kBreakpointPaddingV = 2,
    kBreakpointIconSize = 3,
    kBreakpointCoverSize = 4,
};
constexpr int kBreakpointFieldCount = 5;

// "%d" of the breakpoint number.
std::u16string BreakpointKey(int breakpoint);

// The record stored under the breakpoint, or null when there is none or it is empty.
const std::u16string* FindBreakpointRecord(const StringMap& records, int breakpoint);

// A field's number as atoi reads it; nothing for an empty or missing field.
std::optional<std::int32_t> BreakpointField(std::u16string_view record, BreakpointFieldIndex field);

}  // namespace tunedock
