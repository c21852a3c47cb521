// What the markup carries of the analysis: each analysed local track's
// duration and gain in at most 32 bytes, the peaks attribute only with the
// waveform on, nothing for a track that was not analysed; and the playlist
// heard once per process, whichever call asks first.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "core/settings_table.h"
#include "platform/text.h"
#include "tests/publish/tone_file.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::TemporaryFolder;

// What follows a row's data-cover, up to the end of its tag.
std::string HeardAttributes(const std::string& html, const std::string& title) {
    std::smatch found;
    const std::regex row("data-title=\"" + title + "\"[^>]*data-cover=\"[^\"]*\"([^>]*)></span>");
    return std::regex_search(html, found, row) ? found[1].str() : "(no row)";
}

double GainIn(const std::string& attributes) {
    std::smatch found;
    if (!std::regex_search(attributes, found, std::regex(" data-g=\"(-?[0-9.]+)\""))) return 999;
    return std::stod(found[1].str());
}

class Listening : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CACHE_HOME", (m_folder / "cache").c_str(), 1);
        tunedock::testing::WriteToneWav(m_folder / "loud.wav", 2.0, 0.5);
        tunedock::testing::WriteFileBytes(m_folder / "fake.mp3", "not sound at all");
        m_player.m_arrTracks = {Line("loud.wav", "Loud"), Line("fake.mp3", "Fake"), Line("missing.wav", "Missing"),
                                u"https://host/remote.mp3|Remote|||"};
    }
    std::u16string Line(const std::string& file, const std::string& title) const {
        return tunedock::FromUtf8(m_folder / file) + u"|" + tunedock::FromUtf8(title) + u"|||";
    }
    std::string Html() { return tunedock::ToUtf8(m_player.GetHtml(u"")); }
    void Set(const char* option, std::u16string_view value) {
        const tunedock::SettingRow& row = tunedock::FindSetting(option);
        if (std::string(option) == "waveform")
            tunedock::SetSwitchValue(m_player, row, value == u"on");
        else
            tunedock::SetOptionChoiceValue(m_player, row, value);
    }

    TemporaryFolder m_folder;
    CArdvaneExtension m_player;
};

// A two-second tone at half scale measures about -9.7 LUFS, its true peak
// -6 dBTP: levelled to -16 it goes down 6.3 dB, to -14 by 4.3.
TEST_F(Listening, EachAnalysedTrackCarriesItsDurationAndGain) {
    struct Case {
        const char* name;
        std::u16string_view waveform;
        std::u16string_view loudness;
        bool peaks;
        double gain;  // 999: none
    };
    const Case cases[] = {
        {"both on", u"on", u"-16", true, -6.3},
        {"another target", u"on", u"-14", true, -4.3},
        {"loudness off", u"on", u"off", true, 999},
        {"waveform off", u"off", u"-23", false, -13.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("waveform", c.waveform);
        Set("loudness", c.loudness);
        const std::string html = Html();
        const std::string loud = HeardAttributes(html, "Loud");
        EXPECT_THAT(loud, ::testing::StartsWith(" data-d=\"2.0\""));
        EXPECT_NEAR(GainIn(loud), c.gain, 0.3);
        EXPECT_LE(loud.size(), 32u);
        for (const char* title : {"Fake", "Missing", "Remote"}) EXPECT_EQ(HeardAttributes(html, title), "") << title;
        EXPECT_EQ(html.find("data-peaks=\".peaks\"") != std::string::npos, c.peaks);
    }
    Set("waveform", u"off");
    Set("loudness", u"off");
    const std::string quiet = Html();
    EXPECT_EQ(HeardAttributes(quiet, "Loud"), "") << "nothing is heard with both off";
    EXPECT_EQ(quiet.find("data-peaks"), std::string::npos);
}

// Whichever comes first (the markup, the asset list, the copy) hears the
// playlist; the others decode nothing: nothing new reaches the cache.
TEST_F(Listening, ThePlaylistIsHeardOncePerProcess) {
    const std::string first = Html();
    ASSERT_TRUE(fs::is_directory(m_folder / "cache/tunedock/analysis"));
    fs::remove_all(m_folder / "cache");
    EXPECT_EQ(Html(), first);
    EXPECT_EQ(m_player.GetAssetFileName(8), tunedock::FromUtf8(m_folder / "loud.wav.peaks"));
    EXPECT_EQ(m_player.CopyFiles(tunedock::FromUtf8(m_folder / "site/").c_str(), u""), 0) << "missing.wav";
    EXPECT_TRUE(fs::is_regular_file(m_folder / "site/loud.wav.peaks"));
    EXPECT_TRUE(fs::is_regular_file(m_folder / "site/fake.mp3")) << "published without analysis";
    EXPECT_FALSE(fs::exists(m_folder / "cache")) << "something was decoded again";

    // A changed file is heard again.
    tunedock::testing::WriteToneWav(m_folder / "loud.wav", 3.0, 0.5);
    EXPECT_THAT(HeardAttributes(Html(), "Loud"), ::testing::StartsWith(" data-d=\"3.0\""));
}

// What a host hears when it asks first: each distinct file once.
class HeardFiles : public CAnalysisObserver {
public:
    void FileAnalysed(const char16_t* path, bool fromCache, int number, int total) override {
        lines.push_back(fs::path(tunedock::ToUtf8(path)).filename().string() + (fromCache ? " kept " : " new ") +
                        std::to_string(number) + "/" + std::to_string(total));
    }
    void FileNotAnalysed(const char16_t* path, const char16_t* reason, int number, int total) override {
        lines.push_back(fs::path(tunedock::ToUtf8(path)).filename().string() + " failed " + std::to_string(number) +
                        "/" + std::to_string(total) + (*reason ? "" : " without a reason"));
    }
    std::vector<std::string> lines;
};

TEST_F(Listening, AnalyseTracksTellsEachDistinctFileOnce) {
    m_player.m_arrTracks.push_back(Line("loud.wav", "Loud again"));
    HeardFiles first;
    EXPECT_EQ(m_player.AnalyseTracks(&first), 1);
    EXPECT_THAT(first.lines, ::testing::UnorderedElementsAre(::testing::StartsWith("loud.wav new "),
                                                             ::testing::StartsWith("fake.mp3 failed ")));
    HeardFiles second;
    EXPECT_EQ(m_player.AnalyseTracks(&second), 1);
    EXPECT_EQ(second.lines, (std::vector<std::string>{"loud.wav kept 1/2", "fake.mp3 failed 2/2"}));
    Set("waveform", u"off");
    Set("loudness", u"off");
    HeardFiles none;
    EXPECT_EQ(m_player.AnalyseTracks(&none), 0);
    EXPECT_TRUE(none.lines.empty());
}

}  // namespace
