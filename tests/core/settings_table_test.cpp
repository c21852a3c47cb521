// The settings table: the switch kept in the option map and the listing.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/settings_table.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::uint8_t> Store(CArdvaneExtension& player) {
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

const tunedock::SettingRow& Remember() { return tunedock::FindSetting("rememberPlace"); }

TEST(RememberPlace, StoredEntriesReadAsTheSwitch) {
    struct Case {
        const char16_t* stored;  // null: no entry
        bool on;
    };
    const Case cases[] = {{nullptr, true}, {u"1", true}, {u"0", false}, {u"", true}, {u"yes", true}};
    for (const Case& c : cases) {
        CArdvaneExtension player;
        if (c.stored) player.m_mapBreakpoints[u"tunedock.remember"] = c.stored;
        EXPECT_EQ(tunedock::RemembersVisitorPlace(player), c.on) << (c.stored ? "stored" : "no entry");
    }
}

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
    auto at = [&](const std::u16string& label) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return values[i];
        return std::u16string(u"(missing)");
    };
    EXPECT_EQ(at(u"Remember each visitor's place"), u"off");
    EXPECT_EQ(at(u"breakpoints (font size|padding h|padding v|icon size|cover size)"), u"\n  -1: 10|20|14|20|78");
}

TEST(SettingsTable, ListsInStoredOrderWithUnitsAndWords) {
    CArdvaneExtension player;
    player.m_arrTracks = {u"a.mp3|Song||c.jpg|Pop"};
    StringArray labels, values;
    player.ListSettings(labels, values);
    ASSERT_EQ(labels.size(), values.size());
    EXPECT_EQ(labels.front(), u"id");
    EXPECT_THAT(std::vector<std::u16string>(values.begin() + 1, values.begin() + 4),
                ElementsAre(u"\"Arial\"", u"10 pt", u"#181820"));
    const auto playlist = std::find(labels.begin(), labels.end(), u"playlist") - labels.begin();
    EXPECT_EQ(
        values[static_cast<std::size_t>(playlist)],
        u"1 track\n  track 1:\n    audio: a.mp3\n    title: Song\n    artist: \n    cover: c.jpg\n    genre: Pop");
}

TEST(SettingsTable, EveryRowHasOneHomeUniqueControlsAndADefaultItsControlOffers) {
    std::set<int> controls;
    for (const tunedock::SettingRow& row : tunedock::SettingRows()) {
        const int homes = (row.integer != nullptr) + (row.color != nullptr) + (row.text != nullptr) +
                          (row.lines != nullptr) + (row.records != nullptr) + (row.mapKey != nullptr);
        EXPECT_EQ(homes, 1) << row.name;
        if (row.mapKey) {
            EXPECT_TRUE(tunedock::IsOptionKey(row.mapKey)) << row.name;
        }
        if (row.control != 0) {
            EXPECT_TRUE(controls.insert(row.control).second) << row.name;
        }
        if (row.spinControl != 0) {
            EXPECT_TRUE(controls.insert(row.spinControl).second) << row.name;
            EXPECT_LE(row.range.low, row.defaultNumber) << row.name;
            EXPECT_GE(row.range.high, row.defaultNumber) << row.name;
        }
        if (!row.choices.empty()) {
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
