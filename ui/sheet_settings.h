// The property sheet's side of the settings table: the setting behind a
// page's control, and copying every setting of a page between two players
// by the table's rows, so the sheet names no setting itself.
#pragma once

#include <tunedock/extension.h>

#include "core/settings_table.h"

namespace tunedock::ui {

// The row of the setting that control edits on page; throws
// std::out_of_range when no row names that control.
const SettingRow& SheetSetting(SheetPage page, int control);

// Every setting of page's rows from one player to another. A switch that is
// on, or a choice left at its default, leaves no entry, so a player that never had one keeps its stored bytes;
// off is stored as "0".
void CopySheetSettings(SheetPage page, const CArdvaneExtension& from, CArdvaneExtension& to);

// A switch's value as the sheet stores it (see CopySheetSettings).
void StoreSheetSwitch(CArdvaneExtension& player, const SettingRow& row, bool on);
// A choice as the sheet stores it: the default leaves no entry.
void StoreSheetChoice(CArdvaneExtension& player, const SettingRow& row, std::u16string_view value);

}  // namespace tunedock::ui
