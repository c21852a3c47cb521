// The order of a project file, walked by anything that exchanges or measures
// stored values: the version, then every fixed-layout row of the settings
// table. The visitor has Number, Color, Text, Lines and Records, each taking
// the value by reference (a measuring visitor only reads it).
#pragma once

#include <cstdint>

#include "core/settings_table.h"

namespace tunedock {

// Written as 100 and read without being checked.
inline constexpr std::int32_t kStoredFormatVersion = 100;

template <class Visitor>
void VisitStoredLayout(CArdvaneExtension& object, Visitor& visitor) {
    std::int32_t version = kStoredFormatVersion;
    visitor.Number(version);
    for (const SettingRow& row : SettingRows()) {
        if (row.place != StoredPlace::kFixedLayout) continue;
        switch (row.type) {
            case SettingType::kInteger:
                visitor.Number(object.*row.integer);
                break;
            case SettingType::kColor:
                visitor.Color(object.*row.color);
                break;
            case SettingType::kText:
                visitor.Text(object.*row.text);
                break;
            case SettingType::kTrackList:
                visitor.Lines(object.*row.lines);
                break;
            case SettingType::kRecordMap:
                visitor.Records(object.*row.records);
                break;
            case SettingType::kSwitch:
                break;  // only in the option map
        }
    }
}

}  // namespace tunedock
