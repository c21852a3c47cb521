/*
 * Looks up and copies the settings of a page by walking the settings table, whose rows say through
 * member pointers or map keys where a value lives. Switches and choices pass through the two store
 * functions, which express the default by erasing the entry.
 */
#include "ui/sheet_settings.h"

#include <stdexcept>
#include <string>

namespace tunedock::ui {

const SettingRow& SheetSetting(SheetPage page, int control) {
    // Control 0 is refused even if a row carries it, so such rows are reached only by
    // CopySheetSettings.
    for (const SettingRow& row : SettingRows())
        if (row.page == page && row.control == control && control != 0) return row;
    throw std::out_of_range("no setting behind control " + std::to_string(control));
}

void StoreSheetSwitch(CArdvaneExtension& player, const SettingRow& row, bool on) {
    if (on)
        player.m_mapBreakpoints.erase(row.mapKey);
    else
        SetSwitchValue(player, row, false);
}

void StoreSheetChoice(CArdvaneExtension& player, const SettingRow& row, std::u16string_view value) {
    if (value == row.defaultText)
        player.m_mapBreakpoints.erase(row.mapKey);
    else
        SetOptionChoiceValue(player, row, value);
}

void CopySheetSettings(SheetPage page, const CArdvaneExtension& from, CArdvaneExtension& to) {
    for (const SettingRow& row : SettingRows()) {
        if (row.page != page) continue;
        switch (row.type) {
            case SettingType::kInteger:
                to.*row.integer = from.*row.integer;
                break;
            case SettingType::kColor:
                to.*row.color = from.*row.color;
                break;
            case SettingType::kText:
                to.*row.text = from.*row.text;
                break;
            case SettingType::kSwitch:
                // Copies the value read and not the entry itself: switching on also erases an
                // "off" that the target already had.
                StoreSheetSwitch(to, row, SwitchValue(from, row));
                break;
            case SettingType::kOptionChoice:
                StoreSheetChoice(to, row, OptionChoiceValue(from, row));
                break;
            case SettingType::kTrackList:
                to.*row.lines = from.*row.lines;
                break;
            // A record map is not copied; the target keeps its own.
            case SettingType::kRecordMap:
                break;
        }
    }
}

}  // namespace tunedock::ui
