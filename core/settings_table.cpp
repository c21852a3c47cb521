/*
 * Describes the player's settings as rows of one constant table, and finds rows, reads and writes
 * the option settings and applies the defaults. Fixed-layout rows reach their value through a
 * member pointer that the code using the row dereferences. Switches and option choices have no
 * member of their own: they are texts in m_mapBreakpoints, beside the breakpoint records, looked
 * up by the row's mapKey. An absent option entry has a meaning, on for a switch and the default
 * text for a choice, and the setters leave it absent where they can. The queries at the end fetch
 * their row by name and use the same readers.
 */
#include "core/settings_table.h"

#include <stdexcept>

namespace tunedock {
namespace {

using C = CArdvaneExtension;
using enum SettingType;
using enum StoredPlace;
using enum SheetPage;

// Options of the map start with this; breakpoint keys are numbers.
constexpr std::u16string_view kOptionPrefix = u"tunedock.";

// The font sizes the sheet offers, in points, and the CSS pixels each is
// published as; a size between two choices takes the larger one's pixels,
// one above the last the last one's (96 points at 96 dots per inch).
constexpr SettingChoice kFontSizes[] = {
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},   {10, u"13"},  {11, u"15"}, {12, u"16"},
    {13, u"19"}, {14, u"19"}, {15, u"21"}, {16, u"21"},  {18, u"24"},  {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"48"},  {36, u"48"},  {40, u"64"}, {48, u"64"},
    {56, u"96"}, {64, u"96"}, {72, u"96"}, {80, u"128"}, {96, u"128"},
};

// The levels the designer may even the tracks' loudness to, and off.
constexpr SettingChoice kLoudnessTargets[] = {
    {0, u"off"}, {-14, u"-14"}, {-16, u"-16"}, {-18, u"-18"}, {-23, u"-23"},
};

// In the order of the project file's fixed layout (after its version), which
// is also the order of listings.
constexpr SettingRow kRows[] = {
    {.name = "id", .type = kInteger, .place = kFixedLayout, .integer = &C::m_nId, .label = "id"},
    {.name = "fontName",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strFontName,
     .defaultText = u"Arial",
     .page = kSettings,
     .control = 5043,
     .label = "font name"},
    {.name = "fontSize",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nFontSize,
     .defaultNumber = 10,
     .page = kSettings,
     .control = 5042,
     .choices = kFontSizes,
     .label = "font size",
     .unit = " pt"},
    {.name = "shellBackground",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crShellBg,
     .defaultNumber = 0x201818,
     .page = kSettings,
     .control = 151,
     .label = "shell background"},
    {.name = "mainText",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crText,
     .defaultNumber = 0xFBF7F7,
     .page = kSettings,
     .control = 164,
     .label = "main text",
     .cssProperty = u"--text"},
    {.name = "panelBackground",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crPanelBg,
     .defaultNumber = 0x2A2020,
     .page = kSettings,
     .control = 154,
     .label = "panel background"},
    {.name = "secondaryText",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crMuted,
     .defaultNumber = 0xB3A8A8,
     .page = kSettings,
     .control = 156,
     .label = "secondary text",
     .cssProperty = u"--muted"},
    {.name = "reserved", .type = kInteger, .place = kFixedLayout, .integer = &C::m_nReserved, .label = "reserved"},
    {.name = "borderRadius",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nBorderRadius,
     .defaultNumber = 16,
     .page = kSettings,
     .control = 5030,
     .spinControl = 5032,
     .range = {0, 999},
     .label = "border radius",
     .unit = " px",
     .cssProperty = u"--radius"},
    {.name = "opacity",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nOpacity,
     .defaultNumber = 240,
     .page = kSettings,
     .control = 5036,
     .spinControl = 5037,
     .range = {0, 255},
     .label = "opacity",
     .unit = " of 255"},
    {.name = "coverSize",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nCoverSize,
     .defaultNumber = 78,
     .page = kSettings,
     .control = 5092,
     .spinControl = 5093,
     .range = {20, 300},
     .label = "cover size",
     .unit = " px",
     .cssProperty = u"--cover-size"},
    {.name = "iconSize",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nIconSize,
     .defaultNumber = 20,
     .page = kSettings,
     .control = 5034,
     .spinControl = 5035,
     .range = {10, 100},
     .label = "icon size",
     .unit = " px",
     .cssProperty = u"--icon-size"},
    {.name = "buttonRadius",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nButtonRadius,
     .defaultNumber = 999,
     .page = kSettings,
     .control = 5031,
     .spinControl = 5033,
     .range = {0, 999},
     .label = "button radius",
     .unit = " px",
     .cssProperty = u"--btn-radius"},
    {.name = "paddingHorizontal",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nPaddingH,
     .defaultNumber = 20,
     .page = kSettings,
     .control = 5070,
     .spinControl = 5071,
     .range = {0, 500},
     .label = "padding horizontal",
     .unit = " px",
     .cssProperty = u"--padding-h"},
    {.name = "paddingVertical",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nPaddingV,
     .defaultNumber = 14,
     .page = kSettings,
     .control = 5072,
     .spinControl = 5073,
     .range = {0, 500},
     .label = "padding vertical",
     .unit = " px",
     .cssProperty = u"--padding-v"},
    // A new player starts with a slate grey (#3A3A4A) that reads on the dark
    // bar; resetting the defaults keeps the chosen colour.
    {.name = "rangeTrack",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crTrack,
     .defaultNumber = 0x4A3A3A,
     .resetByDefaults = false,
     .page = kSettings,
     .control = 160,
     .label = "range track",
     .cssProperty = u"--track"},
    {.name = "primaryAccent",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crAccent,
     .defaultNumber = 0x3FB8F4,
     .page = kSettings,
     .control = 161,
     .label = "primary accent",
     .cssProperty = u"--accent"},
    {.name = "secondaryAccent",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crAccent2,
     .defaultNumber = 0x76DAFF,
     .page = kSettings,
     .control = 162,
     .label = "secondary accent",
     .cssProperty = u"--accent-2"},
    {.name = "iconFont",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strIconFont,
     .defaultText = u"Font Awesome",
     .page = kSettings,
     .control = 276,
     .label = "icon font"},
    {.name = "playIcon",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strPlayIcon,
     .defaultText = u"play",
     .page = kSettings,
     .control = 277,
     .label = "play icon"},
    {.name = "pauseIcon",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strPauseIcon,
     .defaultText = u"pause",
     .page = kSettings,
     .control = 278,
     .label = "pause icon"},
    {.name = "previousIcon",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strPrevIcon,
     .defaultText = u"backward",
     .page = kSettings,
     .control = 279,
     .label = "previous icon"},
    {.name = "nextIcon",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strNextIcon,
     .defaultText = u"forward",
     .page = kSettings,
     .control = 280,
     .label = "next icon"},
    {.name = "playlistLabel",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strPlaylistLabel,
     .defaultText = u"Playlist",
     .page = kSettings,
     .control = 5095,
     .label = "playlist label"},
    {.name = "searchLabel",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strSearchLabel,
     .defaultText = u"Search...",
     .page = kSettings,
     .control = 5096,
     .label = "search label"},
    {.name = "showPlaylistLabel",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strShowPlaylistLabel,
     .defaultText = u"Show playlist",
     .page = kSettings,
     .control = 5097,
     .label = "show playlist label"},
    {.name = "hidePlaylistLabel",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strHidePlaylistLabel,
     .defaultText = u"Hide playlist",
     .page = kSettings,
     .control = 5098,
     .label = "hide playlist label"},
    {.name = "shuffleLabel",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strShuffleLabel,
     .defaultText = u"Shuffle",
     .page = kSettings,
     .control = 5099,
     .label = "shuffle label"},
    {.name = "loopLabel",
     .type = kText,
     .place = kFixedLayout,
     .text = &C::m_strLoopLabel,
     .defaultText = u"Loop",
     .page = kSettings,
     .control = 5100,
     .label = "loop label"},
    {.name = "shadowColor",
     .type = kColor,
     .place = kFixedLayout,
     .color = &C::m_crShadow,
     .page = kSettings,
     .control = 153,
     .label = "shadow color"},
    {.name = "shadowOffsetX",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nShadowOffsetX,
     .page = kSettings,
     .control = 609,
     .spinControl = 611,
     .range = {-100, 100},
     .label = "shadow offset x",
     .unit = " px"},
    {.name = "shadowOffsetY",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nShadowOffsetY,
     .defaultNumber = -18,
     .page = kSettings,
     .control = 610,
     .spinControl = 612,
     .range = {-100, 100},
     .label = "shadow offset y",
     .unit = " px"},
    {.name = "shadowBlur",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nShadowBlur,
     .defaultNumber = 60,
     .page = kSettings,
     .control = 1005,
     .spinControl = 614,
     .range = {0, 255},
     .label = "shadow blur",
     .unit = " px"},
    {.name = "shadowOpacity",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nShadowOpacity,
     .defaultNumber = 115,
     .page = kSettings,
     .control = 1006,
     .spinControl = 615,
     .range = {0, 255},
     .label = "shadow opacity",
     .unit = " of 255"},
    // The sample playlist is added by SetDefaults itself.
    {.name = "playlist",
     .type = kTrackList,
     .place = kFixedLayout,
     .lines = &C::m_arrTracks,
     .resetByDefaults = false,
     .page = kTracks,
     .label = "playlist"},
    {.name = "displayMode",
     .type = kInteger,
     .place = kFixedLayout,
     .integer = &C::m_nDisplayMode,
     .defaultNumber = 1,
     .label = "display mode"},
    {.name = "rememberPlace",
     .type = kSwitch,
     .place = kOptionMap,
     .mapKey = u"tunedock.remember",
     .defaultNumber = 1,
     .page = kSettings,
     .control = 5110,
     .label = "Remember each visitor's place"},
    {.name = "keepPlaying",
     .type = kSwitch,
     .place = kOptionMap,
     .mapKey = u"tunedock.persist",
     .defaultNumber = 1,
     .page = kSettings,
     .control = 5111,
     .label = "Keep playing across pages"},
    {.name = "waveform",
     .type = kSwitch,
     .place = kOptionMap,
     .mapKey = u"tunedock.waveform",
     .defaultNumber = 1,
     .page = kSettings,
     .control = 5112,
     .label = "Waveform seek bar"},
    {.name = "loudness",
     .type = kOptionChoice,
     .place = kOptionMap,
     .mapKey = u"tunedock.loudness",
     .defaultText = u"-16",
     .page = kSettings,
     .control = 5113,
     .choices = kLoudnessTargets,
     .label = "Even loudness",
     .unit = " LUFS"},
    {.name = "breakpoints",
     .type = kRecordMap,
     .place = kFixedLayout,
     .records = &C::m_mapBreakpoints,
     .resetByDefaults = false,
     .label = "breakpoints (font size|padding h|padding v|icon size|cover size)"},
};

}  // namespace

// The span looks straight into the constant table, so it stays valid for the whole run. Its order
// is a file format: VisitStoredLayout walks it to exchange values without names, so inserting,
// moving or removing a kFixedLayout row shifts each stored value behind it. A kOptionMap row may
// stand anywhere, because the walk skips it.
std::span<const SettingRow> SettingRows() { return kRows; }

// Scans the table from the top and compares whole names, case included, so "fontsize" does not
// find "fontSize". The reference points into the constant table and may be kept. The name is the
// row's own, not its map key or label: "keepPlaying" is found, "tunedock.persist" is not.
const SettingRow& FindSetting(std::string_view name) {
    for (const SettingRow& row : kRows)
        if (name == row.name) return row;
    // The name is a view, so it is copied into a string before it can be joined to the message.
    throw std::out_of_range("no setting named " + std::string(name));
}

// Needs a row with a mapKey, since the key is turned into a string for the lookup. The row's
// defaultNumber plays no part here: a missing entry is on whatever the default says. Only the
// exact text "0" is off, so "1", an empty text and "00" all read as on.
bool SwitchValue(const CArdvaneExtension& object, const SettingRow& row) {
    auto found = object.m_mapBreakpoints.find(row.mapKey);
    return found == object.m_mapBreakpoints.end() || found->second != u"0";
}

// Leaves three possible states behind: no entry, "1" or "0". Turning a switch off always writes
// "0", because absence would read as on. Turning it back on then finds that entry and overwrites
// it with "1" instead of erasing it, so a switch toggled twice keeps an entry it may not have had
// before.
void SetSwitchValue(CArdvaneExtension& object, const SettingRow& row, bool on) {
    auto found = object.m_mapBreakpoints.find(row.mapKey);
    if (on && found == object.m_mapBreakpoints.end()) return;
    object.m_mapBreakpoints[row.mapKey] = on ? u"1" : u"0";
}

// The result views either a choice's text or the row's default text, both constants, and not the
// string in the map, so it stays valid after the map changes. With the loudness row, a stored
// "-18" gives "-18", while "-15" matches no choice and gives "-16".
std::u16string_view OptionChoiceValue(const CArdvaneExtension& object, const SettingRow& row) {
    auto found = object.m_mapBreakpoints.find(row.mapKey);
    if (found == object.m_mapBreakpoints.end()) return row.defaultText;
    // The comparison is between texts, not numbers, so a stored "-16.0" would not match the choice
    // "-16".
    for (const SettingChoice& choice : row.choices)
        if (choice.cssValue == found->second) return choice.cssValue;
    return row.defaultText;
}

// The value is written without being compared to the row's choices; a text outside them would be
// stored but read back as the default. Choosing "-16" for loudness on an empty map changes
// nothing, but if "off" is stored the entry must be overwritten with "-16", or the player would
// stay at "off".
void SetOptionChoiceValue(CArdvaneExtension& object, const SettingRow& row, std::u16string_view value) {
    auto found = object.m_mapBreakpoints.find(row.mapKey);
    if (value == row.defaultText && found == object.m_mapBreakpoints.end()) return;
    // The map owns its text, so the view is copied and the caller's buffer may go away afterwards.
    object.m_mapBreakpoints[row.mapKey] = std::u16string(value);
}

// Options and breakpoint records share one map, and this prefix is what tells them apart:
// "tunedock.loudness" is an option, "768" is a record. The mapKey of a new option row has to start
// with the prefix, or the settings listing would show its entry among the breakpoint records.
bool IsOptionKey(std::u16string_view key) { return key.starts_with(kOptionPrefix); }

// Walks the whole table and writes each default through the member or map entry its row names.
// Breakpoint records are not cleared, and the sample playlist is not added here. On an empty map
// the present option rows add no entries, since their defaults are what absence already means.
void ApplyDefaults(CArdvaneExtension& object, bool newPlayer) {
    for (const SettingRow& row : kRows) {
        // For an existing player this passes over rangeTrack, playlist and breakpoints. With
        // newPlayer true they get through, but only rangeTrack is written, because the other two
        // types have no default to assign.
        if (!row.resetByDefaults && !newPlayer) continue;
        switch (row.type) {
            case kInteger:
                // The default must fit a signed 32-bit number; the -18 of shadowOffsetY passes
                // unchanged. Rows that name no default, such as id and reserved, are set to 0.
                object.*row.integer = static_cast<std::int32_t>(row.defaultNumber);
                break;
            case kColor:
                // COLORREF keeps red in its lowest byte, so these numbers run opposite to CSS:
                // 0x3FB8F4 is red F4, green B8 and blue 3F, which a listing prints as #F4B83F.
                object.*row.color = static_cast<COLORREF>(row.defaultNumber);
                break;
            case kText:
                object.*row.text = row.defaultText;
                break;
            case kSwitch:
                // Going through the setter keeps the map free of needless entries: with default 1
                // a stored "0" becomes "1", and a missing entry stays missing. A row with default
                // 0 would get an explicit "0".
                SetSwitchValue(object, row, row.defaultNumber != 0);
                break;
            case kOptionChoice:
                SetOptionChoiceValue(object, row, row.defaultText);
                break;
            case kTrackList:
            case kRecordMap:
                // Lists and records have no default in the row, so their contents are left as they
                // are, even for a new player.
                break;
        }
    }
}

// The row is looked up on the first call and the reference kept for later ones, which works
// because the table never moves. The string must match the row's name in the table; if only one of
// them is renamed, the call throws std::out_of_range.
bool RemembersVisitorPlace(const CArdvaneExtension& object) {
    static const SettingRow& row = FindSetting("rememberPlace");
    return SwitchValue(object, row);
}

// The row's name and its stored key differ: the answer comes from the map entry
// "tunedock.persist". Renaming the row leaves stored projects readable, changing the key would
// make their choice read as on.
bool KeepsPlayingAcrossPages(const CArdvaneExtension& object) {
    static const SettingRow& row = FindSetting("keepPlaying");
    return SwitchValue(object, row);
}

// Reads the entry "tunedock.waveform"; an empty map gives true.
bool ShowsWaveformSeekBar(const CArdvaneExtension& object) {
    static const SettingRow& row = FindSetting("waveform");
    return SwitchValue(object, row);
}

// Turns the stored text back into the number of its choice: "-14" gives -14, and no entry gives
// -16 through the row's default. The number 0 marks "off" in the choices, so it can't serve as a
// loudness target.
std::optional<int> EvenLoudnessTarget(const CArdvaneExtension& object) {
    static const SettingRow& row = FindSetting("loudness");
    std::u16string_view stored = OptionChoiceValue(object, row);
    for (const SettingChoice& choice : row.choices)
        if (choice.cssValue == stored && choice.value != 0) return choice.value;
    return std::nullopt;
}

}  // namespace tunedock
