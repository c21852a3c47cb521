// The order of a project file, walked by anything that exchanges or measures
// stored values: the version, then every fixed-layout row of the settings
// table. The visitor has Number, Color, Text, Lines and Records, each taking
// the value by reference (const when the object is, as for measuring).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/settings_table.h"

namespace tunedock {

// Written as 100 and read without being checked.
inline constexpr std::int32_t kStoredFormatVersion = 100;

// Object: CArdvaneExtension, or const CArdvaneExtension to only read it.
template <class Object, class Visitor>
void VisitStoredLayout(Object& object, Visitor& visitor) {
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
            case SettingType::kOptionChoice:
                break;  // only in the option map
        }
    }
}

// Adds up what the archive's writers append for each value, walking the same
// order as storing, so the two cannot disagree on the size.
class StoredSizeCounter {
public:
    void Number(const std::int32_t&) { m_size += 4; }
    void Color(const COLORREF&) { m_size += 4; }
    void Text(const std::u16string& text) { m_size += CArchive::StringSize(text.size()); }
    void Lines(const StringArray& lines) {
        m_size += CArchive::CountSize(static_cast<std::uint32_t>(lines.size()));
        for (const std::u16string& line : lines) Text(line);
    }
    void Records(const StringMap& map) {
        m_size += CArchive::CountSize(static_cast<std::uint32_t>(map.size()));
        for (const auto& [key, value] : map) {
            Text(key);
            Text(value);
        }
    }

    std::size_t Size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

// The exact number of bytes that storing the object writes.
inline std::size_t StoredSize(const CArdvaneExtension& object) {
    StoredSizeCounter counter;
    VisitStoredLayout(object, counter);
    return counter.Size();
}

}  // namespace tunedock
