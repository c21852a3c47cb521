// Every setting of a player in one table: where it is stored, its default,
// its control on the property sheet with the range or the choices it offers,
// its label in listings and its custom property in the stylesheet. Storing,
// defaults, the sheet, listings and the stylesheet all read these rows, so a
// new setting is one row plus its use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <tunedock/extension.h>

namespace tunedock {

// kSwitch and kOptionChoice live only in the option map: a switch is "0"
// or on; a choice is one of its row's choices' texts.
enum class SettingType { kInteger, kColor, kText, kSwitch, kOptionChoice, kTrackList, kRecordMap };

// kFixedLayout: a value of the project file's fixed layout, in table order.
// kOptionMap: an entry of the breakpoint map under a key no breakpoint number
// can produce, so that adding one never changes the file's layout.
enum class StoredPlace { kFixedLayout, kOptionMap };

enum class SheetPage { kNone, kTracks, kSettings };

// One value a list control offers, and what the stylesheet writes for it
// (for an option choice: its number, and the text that is stored).
struct SettingChoice {
    std::int32_t value;
    std::u16string_view cssValue;
};

struct SettingRange {
    std::int32_t low;
    std::int32_t high;
};

struct SettingRow {
    const char* name;
    SettingType type;
    StoredPlace place;
    // Where the value lives: one member of the object, or the map key.
    std::int32_t CArdvaneExtension::*integer = nullptr;
    COLORREF CArdvaneExtension::*color = nullptr;
    std::u16string CArdvaneExtension::*text = nullptr;
    StringArray CArdvaneExtension::*lines = nullptr;
    StringMap CArdvaneExtension::*records = nullptr;
    const char16_t* mapKey = nullptr;
    // What SetDefaults gives it; some keep their value (resetByDefaults false).
    std::int64_t defaultNumber = 0;
    const char16_t* defaultText = u"";
    bool resetByDefaults = true;
    // The sheet's page and control id (0 without one); for a number typed
    // into an edit, the id of the spin beside it and the range the spin
    // allows; for a number chosen from a list, the list, smallest first.
    SheetPage page = SheetPage::kNone;
    int control = 0;
    int spinControl = 0;
    SettingRange range{};
    std::span<const SettingChoice> choices{};
    // What a listing calls it, and what follows its number ("px", "pt").
    const char* label = "";
    const char* unit = "";
    // The stylesheet's custom property that holds its value as it is.
    const char16_t* cssProperty = nullptr;
};

std::span<const SettingRow> SettingRows();

// The row of that name; throws std::out_of_range for a name no row has.
const SettingRow& FindSetting(std::string_view name);

// Switches kept in the option map: "0" is off; "1", anything else or no
// entry is on, so projects written before a switch existed keep it on.
bool SwitchValue(const CArdvaneExtension& object, const SettingRow& row);
// Turning a switch on that has no entry adds none, so stored bytes stay.
void SetSwitchValue(CArdvaneExtension& object, const SettingRow& row, bool on);

// An option choice's stored text when it is one of the row's choices, else
// its default (no entry, or a text no choice has, reads as the default).
std::u16string_view OptionChoiceValue(const CArdvaneExtension& object, const SettingRow& row);
// Choosing the default without an entry adds none, so stored bytes stay.
void SetOptionChoiceValue(CArdvaneExtension& object, const SettingRow& row, std::u16string_view value);

// True for map keys that hold options rather than breakpoint records.
bool IsOptionKey(std::u16string_view key);

// Every row that SetDefaults resets set to its default; for a new player
// (newPlayer true) the rows that SetDefaults keeps as well.
void ApplyDefaults(CArdvaneExtension& object, bool newPlayer = false);

// Whether the player remembers each visitor's place (track and time).
bool RemembersVisitorPlace(const CArdvaneExtension& object);
// Whether the music keeps playing while the visitor follows links to the
// site's other pages.
bool KeepsPlayingAcrossPages(const CArdvaneExtension& object);
// Whether the seek slider shows the current track's waveform.
bool ShowsWaveformSeekBar(const CArdvaneExtension& object);
// The integrated loudness every track is levelled to, in LUFS; none when the
// designer turned levelling off.
std::optional<int> EvenLoudnessTarget(const CArdvaneExtension& object);

}  // namespace tunedock
