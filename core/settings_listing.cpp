// Every setting as a label and a value in words, in table order, for hosts
// that show a project: the host prints "label: value" and names no setting.
#include <tunedock/extension.h>

#include <cstdio>

#include "core/c_numbers.h"
#include "core/player_core.h"
#include "core/settings_table.h"
#include "platform/text.h"
#include "platform/track_line.h"

namespace {

using tunedock::FromAscii;
using tunedock::SettingRow;
using tunedock::SettingType;

std::u16string HexColor(COLORREF value) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(value), GetGValue(value), GetBValue(value));
    return FromAscii(text);
}

const char* const kTrackFieldLabels[tunedock::kTrackFieldCount] = {"audio", "title", "artist", "cover", "genre"};

// "5 tracks", then each track's fields on lines of their own.
std::u16string Playlist(const StringArray& tracks) {
    std::u16string text =
        tunedock::FormatInt(static_cast<int>(tracks.size())) + (tracks.size() == 1 ? u" track" : u" tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        text += u"\n  track " + tunedock::FormatInt(static_cast<int>(i + 1)) + u":";
        tunedock::TrackFields fields = tunedock::SplitTrackLine(tracks[i]);
        for (std::size_t field = 0; field < fields.size(); ++field)
            text += u"\n    " + FromAscii(kTrackFieldLabels[field]) + u": " + fields[field];
    }
    return text;
}

// One line per breakpoint record; options kept in the same map are listed
// by their own rows.
std::u16string Records(const StringMap& records) {
    std::u16string text;
    for (const auto& [key, record] : records)
        if (!tunedock::IsOptionKey(key)) text.append(u"\n  ").append(key).append(u": ").append(record);
    return text;
}

// "-16 LUFS", or "off" as it is.
std::u16string OptionChoiceInWords(const CArdvaneExtension& object, const SettingRow& row) {
    std::u16string value(tunedock::OptionChoiceValue(object, row));
    for (const tunedock::SettingChoice& choice : row.choices)
        if (choice.cssValue == value && choice.value == 0) return value;
    return value + FromAscii(row.unit);
}

std::u16string ValueInWords(const CArdvaneExtension& object, const SettingRow& row) {
    switch (row.type) {
        case SettingType::kInteger:
            return tunedock::FormatInt(object.*row.integer) + FromAscii(row.unit);
        case SettingType::kColor:
            return HexColor(object.*row.color);
        case SettingType::kText:
            return u"\"" + object.*row.text + u"\"";
        case SettingType::kSwitch:
            return tunedock::SwitchValue(object, row) ? u"on" : u"off";
        case SettingType::kOptionChoice:
            return OptionChoiceInWords(object, row);
        case SettingType::kTrackList:
            return Playlist(object.*row.lines);
        case SettingType::kRecordMap:
            return Records(object.*row.records);
    }
    return {};
}

}  // namespace

void tunedock::core::ListSettings(const CArdvaneExtension& player, StringArray& labels, StringArray& values) {
    for (const SettingRow& row : SettingRows()) {
        labels.push_back(FromAscii(row.label));
        values.push_back(ValueInWords(player, row));
    }
}
