// The settings table: the options kept in the map and the listing.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "core/settings_table.h"

namespace {

using ::testing::ElementsAre;

// Gives the exact stored bytes, so a test can prove that a setter left the player unchanged by
// comparing them before and after.
std::vector<std::uint8_t> Store(CArdvaneExtension& player) {
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

const tunedock::SettingRow& Remember() { return tunedock::FindSetting("rememberPlace"); }

// Every switch of the option map, its key and what the player reads of it.
struct OptionSwitch {
    const char* name;
    const char16_t* key;
    // The function the player itself uses to read the option, so the test covers the meaning of
    // the entry and not just its text.
    bool (*read)(const CArdvaneExtension&);
};
const OptionSwitch kSwitches[] = {
    {"rememberPlace", u"tunedock.remember", tunedock::RemembersVisitorPlace},
    {"keepPlaying", u"tunedock.persist", tunedock::KeepsPlayingAcrossPages},
    {"waveform", u"tunedock.waveform", tunedock::ShowsWaveformSeekBar},
};

// A switch is off only when its entry is exactly "0". No entry, an empty text or an unknown word
// such as "yes" all read as on, so projects without these entries get the features.
TEST(OptionSwitches, StoredEntriesReadAsTheSwitch) {
    struct Case {
        const char16_t* stored;  // null: no entry
        bool on;
    };
    const Case cases[] = {{nullptr, true}, {u"1", true}, {u"0", false}, {u"", true}, {u"yes", true}};
    for (const OptionSwitch& option : kSwitches) {
        // Both keys are plain character pointers. Turning one into a string makes this compare the
        // text and not the addresses.
        EXPECT_EQ(std::u16string(tunedock::FindSetting(option.name).mapKey), option.key) << option.name;
        for (const Case& c : cases) {
            CArdvaneExtension player;
            if (c.stored) player.m_mapBreakpoints[option.key] = c.stored;
            EXPECT_EQ(option.read(player), c.on) << option.name << (c.stored ? ": stored" : ": no entry");
        }
    }
}

// Only the offered texts count, and they are matched exactly: "-20" and "OFF" fall back to the
// default -16. "off" gives an empty optional, which callers must tell apart from a target number.
TEST(EvenLoudness, StoredEntriesReadAsTheTargetAndTheDefaultAddsNoEntry) {
    const tunedock::SettingRow& row = tunedock::FindSetting("loudness");
    struct Case {
        const char16_t* stored;  // null: no entry
        std::optional<int> target;
    };
    const Case cases[] = {{nullptr, -16},         {u"-14", -14}, {u"-16", -16}, {u"-18", -18}, {u"-23", -23},
                          {u"off", std::nullopt}, {u"-20", -16}, {u"", -16},    {u"OFF", -16}};
    for (const Case& c : cases) {
        CArdvaneExtension player;
        if (c.stored) player.m_mapBreakpoints[u"tunedock.loudness"] = c.stored;
        EXPECT_EQ(tunedock::EvenLoudnessTarget(player), c.target) << (c.stored ? "stored" : "no entry");
    }
    CArdvaneExtension player;
    const auto before = Store(player);
    // With no entry in the map, choosing the default must not create one. Otherwise merely
    // confirming the setting would change the bytes of a stored project.
    tunedock::SetOptionChoiceValue(player, row, u"-16");
    EXPECT_EQ(Store(player), before) << "the default adds no entry";
    tunedock::SetOptionChoiceValue(player, row, u"off");
    EXPECT_EQ(player.m_mapBreakpoints.at(u"tunedock.loudness"), u"off");
}

// Switching on writes nothing as long as no entry exists, since a missing entry already means on.
// Once "0" is stored, switching on replaces it with "1" and does not remove the entry, so the
// bytes do not return to the first state.
TEST(RememberPlace, SwitchingOnWithoutAnEntryKeepsTheStoredBytes) {
    CArdvaneExtension player;
    const auto before = Store(player);
    tunedock::SetSwitchValue(player, Remember(), true);
    EXPECT_EQ(Store(player), before);

    tunedock::SetSwitchValue(player, Remember(), false);
    EXPECT_EQ(player.m_mapBreakpoints.at(u"tunedock.remember"), u"0");
    tunedock::SetSwitchValue(player, Remember(), true);
    EXPECT_EQ(player.m_mapBreakpoints.at(u"tunedock.remember"), u"1");
}

// Options share the map with the breakpoint records, so they are stored without a field of their
// own in the format. The listing has to separate the two again: options get their own labels, and
// the breakpoints row shows only real records.
TEST(RememberPlace, TravelsInTheMapAndStaysOutOfBreakpointRecords) {
    CArdvaneExtension player;
    tunedock::SetSwitchValue(player, Remember(), false);
    CArdvaneExtension loaded;
    const auto bytes = Store(player);
    CArchive archive(bytes.data(), bytes.size());
    loaded.Serialize(archive);
    EXPECT_FALSE(tunedock::RemembersVisitorPlace(loaded));

    StringArray labels, values;
    loaded.ListSettings(labels, values);
    // Captures the lists by reference, so the same lambda reads the second listing too. It returns
    // the first match, which is why the lists are cleared before they are filled again.
    auto at = [&](const std::u16string& label) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return values[i];
        return std::u16string(u"(missing)");
    };
    EXPECT_EQ(at(u"Remember each visitor's place"), u"off");
    EXPECT_EQ(at(u"Keep playing across pages"), u"on");
    EXPECT_EQ(at(u"Waveform seek bar"), u"on");
    EXPECT_EQ(at(u"Even loudness"), u"-16 LUFS");
    loaded.m_mapBreakpoints[u"tunedock.loudness"] = u"off";
    labels.clear();
    values.clear();
    loaded.ListSettings(labels, values);
    EXPECT_EQ(at(u"Even loudness"), u"off");
    // The map now also holds the remember and loudness entries, yet only the record under "-1" may
    // appear.
    EXPECT_EQ(at(u"breakpoints (font size|padding h|padding v|icon size|cover size)"), u"\n  -1: 10|20|14|20|78");
}

TEST(SettingsTable, ListsInStoredOrderWithUnitsAndWords) {
    CArdvaneExtension player;
    player.m_arrTracks = {u"a.mp3|Song||c.jpg|Pop"};
    StringArray labels, values;
    player.ListSettings(labels, values);
    ASSERT_EQ(labels.size(), values.size());
    EXPECT_EQ(labels.front(), u"id");
    // Skips the id at index 0 and takes the next three values, which show the three styles: text
    // in quotes, a number with its unit and a colour as hex.
    EXPECT_THAT(std::vector<std::u16string>(values.begin() + 1, values.begin() + 4),
                ElementsAre(u"\"Arial\"", u"10 pt", u"#181820"));
    // Labels and values run in parallel, so the distance to the label is also the index of its
    // value.
    const auto playlist = std::find(labels.begin(), labels.end(), u"playlist") - labels.begin();
    // The track splits at each "|" into five named parts. The empty third part still gets its
    // artist line, so the later parts keep their names.
    EXPECT_EQ(
        values[static_cast<std::size_t>(playlist)],
        u"1 track\n  track 1:\n    audio: a.mp3\n    title: Song\n    artist: \n    cover: c.jpg\n    genre: Pop");
}

// Checks the rules that a new row in the table must keep, since the code that uses the table
// relies on them for each row.
TEST(SettingsTable, EveryRowHasOneHomeUniqueControlsAndADefaultItsControlOffers) {
    std::set<int> controls;
    for (const tunedock::SettingRow& row : tunedock::SettingRows()) {
        // Each comparison adds 0 or 1. A sum of 0 would be a row with no place for its value, and
        // 2 a row whose value could live in two places.
        const int homes = (row.integer != nullptr) + (row.color != nullptr) + (row.text != nullptr) +
                          (row.lines != nullptr) + (row.records != nullptr) + (row.mapKey != nullptr);
        EXPECT_EQ(homes, 1) << row.name;
        if (row.mapKey) {
            // Option keys and breakpoint keys live in one map, so a key that is not recognised as
            // an option could be taken for a breakpoint record.
            EXPECT_TRUE(tunedock::IsOptionKey(row.mapKey)) << row.name;
        }
        if (row.control != 0) {
            // insert reports false for a number already in the set. Edit and spin controls go into
            // the same set, so a number may not be shared between the two kinds either. Zero means
            // that the row has no such control.
            EXPECT_TRUE(controls.insert(row.control).second) << row.name;
        }
        if (row.spinControl != 0) {
            EXPECT_TRUE(controls.insert(row.spinControl).second) << row.name;
            EXPECT_LE(row.range.low, row.defaultNumber) << row.name;
            EXPECT_GE(row.range.high, row.defaultNumber) << row.name;
        }
        // Option choices are stored as text, so their default is compared with cssValue. The other
        // lists store a number and compare value.
        if (row.type == tunedock::SettingType::kOptionChoice) {
            EXPECT_TRUE(std::any_of(row.choices.begin(), row.choices.end(), [&](const tunedock::SettingChoice& c) {
                return c.cssValue == row.defaultText;
            })) << row.name;
        } else if (!row.choices.empty()) {
            // Is true for a pair that does not rise, so adjacent_find reaches the end only when
            // the values strictly increase. With 1, 2, 2 it would stop at the two equal values.
            auto ascending = [](const tunedock::SettingChoice& a, const tunedock::SettingChoice& b) {
                return a.value >= b.value;
            };
            EXPECT_EQ(std::adjacent_find(row.choices.begin(), row.choices.end(), ascending), row.choices.end())
                << row.name << ": the list goes up";
            EXPECT_TRUE(std::any_of(row.choices.begin(), row.choices.end(), [&](const tunedock::SettingChoice& c) {
                return c.value == row.defaultNumber;
            })) << row.name;
        }
    }
}

}  // namespace
