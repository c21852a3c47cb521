// Five sizes kept per responsive breakpoint: font size, both paddings, icon
// size and cover size, as the record "F|H|V|I|C" under the breakpoint's number.
#include <tunedock/extension.h>

#include "core/breakpoint_record.h"
#include "core/c_numbers.h"
#include "core/player_core.h"
#include "platform/track_line.h"

namespace tunedock {

std::u16string BreakpointKey(int breakpoint) { return FormatInt(breakpoint); }

// An empty field yields nothing, while text without digits yields 0, so a caller can tell "keep
// the old size" from a stored zero.
std::optional<std::int32_t> BreakpointField(std::u16string_view record, BreakpointFieldIndex field) {
    std::u16string_view text = FieldAt(record, field);
    if (text.empty()) return std::nullopt;
    return ParseCInt(text);
}

// The pointer leads into the map itself, so it holds only while that entry stays in place.
const std::u16string* FindBreakpointRecord(const StringMap& records, int breakpoint) {
    auto found = records.find(BreakpointKey(breakpoint));
    if (found == records.end() || found->second.empty()) return nullptr;
    return &found->second;
}

}  // namespace tunedock

namespace {

using tunedock::BreakpointFieldIndex;

// The members behind the record's fields, in field order.
constexpr std::int32_t CArdvaneExtension::*kRecordMembers[tunedock::kBreakpointFieldCount] = {
    &CArdvaneExtension::m_nFontSize, &CArdvaneExtension::m_nPaddingH, &CArdvaneExtension::m_nPaddingV,
    &CArdvaneExtension::m_nIconSize, &CArdvaneExtension::m_nCoverSize};

}  // namespace

// Sizes 16, 8, 4, 20 and 48 become "16|8|4|20|48", replacing whatever the current breakpoint had
// stored.
void tunedock::core::StoreBreakpointData(CArdvaneExtension& player) {
    std::u16string record;
    for (int field = 0; field < kBreakpointFieldCount; ++field) {
        if (field > 0) record += kFieldSeparator;
        record += FormatInt(player.*kRecordMembers[field]);
    }
    player.m_mapBreakpoints[BreakpointKey(player.m_nBreakpoint)] = record;
}

// The breakpoint number changes even when no record is found. The five sizes then keep their
// previous values, and a later store files them under the new number.
void tunedock::core::LoadBreakpointData(CArdvaneExtension& player, int breakpoint) {
    player.m_nBreakpoint = breakpoint;
    const std::u16string* record = FindBreakpointRecord(player.m_mapBreakpoints, breakpoint);
    if (!record) return;
    for (int field = 0; field < kBreakpointFieldCount; ++field) {
        // Fields are taken one by one: "16||4" sets the font size and vertical padding and leaves
        // the other three sizes as they were.
        if (auto value = BreakpointField(*record, static_cast<BreakpointFieldIndex>(field)))
            player.*kRecordMembers[field] = *value;
    }
}
