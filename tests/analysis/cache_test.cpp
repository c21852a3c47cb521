// The cache of analyses: where it lives, what it keeps, and that it never
// trusts an entry it cannot prove nor fails a publish it cannot help.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analysis/analysis_cache.h"
#include "analysis/cache_entry.h"
#include "analysis/cached_analysis.h"
#include "analysis/file_key_entry.h"
#include "tests/analysis/test_streams.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::analysis::AnalyseThroughCache;
using tunedock::analysis::AnalysisCache;
using tunedock::analysis::CacheFolderFor;
using tunedock::analysis::ContentKey;
using tunedock::analysis::DecodeCacheEntry;
using tunedock::analysis::DecodeFileKeyEntry;
using tunedock::analysis::EncodeCacheEntry;
using tunedock::analysis::EncodeFileKeyEntry;
using tunedock::analysis::FileIdentity;
using tunedock::analysis::FileKeyEntryName;
using tunedock::analysis::IdentifyFile;
using tunedock::analysis::kCacheEntryBytes;
using tunedock::analysis::kFileKeyEntryBytes;
using tunedock::analysis::Outcome;
using tunedock::analysis::TrackAnalysis;
using tunedock::testing::AnalysisTrack;
using tunedock::testing::CountingDecoder;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;
using tunedock::testing::WriteFileBytes;

const ContentKey kKey{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};

TrackAnalysis Sample() {
    TrackAnalysis analysis;
    analysis.seconds = 238.4;
    analysis.integratedLufs = -11.25;
    analysis.truePeakDbtp = 0.3;
    for (std::size_t i = 0; i < analysis.peaks.size(); ++i) analysis.peaks[i] = static_cast<std::uint8_t>(i % 251);
    return analysis;
}

TEST(CacheFolder, XdgCacheHomeWhenAbsoluteElseHomesCache) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/cache", "/home/u", "/x/cache/tunedock/analysis"},
        {nullptr, "/home/u", "/home/u/.cache/tunedock/analysis"},
        {"", "/home/u", "/home/u/.cache/tunedock/analysis"},
        {"relative/cache", "/home/u", "/home/u/.cache/tunedock/analysis"},  // ignored, as the XDG rules say
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CacheFolderFor(c.xdg, c.home), c.folder);
}

TEST(CacheEntry, KeepsEveryFigureIncludingSilence) {
    TrackAnalysis silent = Sample();
    silent.integratedLufs = -HUGE_VAL;
    silent.truePeakDbtp = -HUGE_VAL;
    for (const TrackAnalysis& analysis : {Sample(), silent}) {
        std::vector<std::uint8_t> bytes = EncodeCacheEntry(kKey, analysis);
        ASSERT_EQ(bytes.size(), kCacheEntryBytes);
        EXPECT_EQ(DecodeCacheEntry(bytes, kKey), analysis);
    }
}

// Every way an entry can be damaged or foreign is a miss.
TEST(CacheEntry, ADamagedOrForeignEntryIsNotTrusted) {
    const std::vector<std::uint8_t> good = EncodeCacheEntry(kKey, Sample());
    auto flipped = [&](std::size_t at) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] ^= 0x10;
        return bytes;
    };
    TrackAnalysis tooLong = Sample();
    tooLong.seconds = 6 * 3600 + 1;
    TrackAnalysis notANumber = Sample();
    notANumber.integratedLufs = NAN;
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"one byte longer", longer},
        {"magic", flipped(0)},
        {"version", flipped(4)},
        {"key", flipped(12)},
        {"seconds", flipped(30)},
        {"a peak", flipped(600)},
        {"checksum", flipped(kCacheEntryBytes - 1)},
        {"another file's entry", EncodeCacheEntry({kKey.high, kKey.low + 1}, Sample())},
        {"longer than six hours", EncodeCacheEntry(kKey, tooLong)},
        {"loudness not a number", EncodeCacheEntry(kKey, notANumber)},
        {"foreign", std::vector<std::uint8_t>(kCacheEntryBytes, 'x')},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(DecodeCacheEntry(bytes, kKey)) << what;
}

TEST(AnalysisCache, AnEntryBrokenOnDiskIsDecodedAgainAndRewritten) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    const std::string track = AnalysisTrack("tone.mp3");
    ASSERT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kAnalysed);
    std::string entry;
    for (const auto& file : fs::directory_iterator(cache.Folder()))
        if (file.path().extension() == ".analysis") entry = file.path();
    ASSERT_EQ(fs::file_size(entry), kCacheEntryBytes);
    const std::string good = ReadFileBytes(entry);
    for (const std::string& broken : {good.substr(0, 100), std::string(), "x" + good.substr(1)}) {
        WriteFileBytes(entry, broken);
        EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kAnalysed);
        EXPECT_EQ(ReadFileBytes(entry), good);
    }
    EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kFromCache);
    EXPECT_EQ(decoder.Opened(), 4);
}

TEST(AnalysisCache, ACacheThatCannotBeWrittenOnlyCostsTheSpeedUp) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plain-file", "not a folder");
    // A folder under a plain file can never be made, not even by root.
    AnalysisCache cache(folder / "plain-file/cache");
    CountingDecoder decoder;
    for (int run = 0; run < 2; ++run) {
        auto result = AnalyseThroughCache(AnalysisTrack("tone.wav"), decoder, &cache);
        EXPECT_EQ(result.outcome, Outcome::kAnalysed);
        EXPECT_TRUE(result.analysis);
    }
    EXPECT_EQ(decoder.Opened(), 2);
}

TEST(AnalysisCache, TheKeyIsTheContentNotTheName) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    fs::copy_file(AnalysisTrack("tone.m4a"), folder / "a.m4a");
    fs::copy_file(AnalysisTrack("tone.m4a"), folder / "renamed copy.m4a");
    EXPECT_EQ(AnalyseThroughCache(folder / "a.m4a", decoder, &cache).outcome, Outcome::kAnalysed);
    EXPECT_EQ(AnalyseThroughCache(folder / "renamed copy.m4a", decoder, &cache).outcome, Outcome::kFromCache);
    // One byte changed anywhere (here in the index at the end) is another file.
    std::string bytes = ReadFileBytes(folder / "a.m4a");
    bytes[bytes.size() - 3] ^= 1;
    WriteFileBytes(folder / "a.m4a", bytes);
    EXPECT_NE(AnalyseThroughCache(folder / "a.m4a", decoder, &cache).outcome, Outcome::kFromCache);
    EXPECT_EQ(decoder.Opened(), 2);
}

// The entry for a path in one state names its content key, so that a
// republish finds a file's analysis without reading the file: this test
// points it at another analysis and gets that one back. Any other state of
// the file, or an entry that is not intact, and the file is hashed again.
TEST(FileKeyEntry, AFileSeenInThisStateIsFoundWithoutReadingIt) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    const std::string track = folder / "tone.wav";
    fs::copy_file(AnalysisTrack("tone.wav"), track);
    ASSERT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kAnalysed);
    FileIdentity identity;
    ASSERT_TRUE(IdentifyFile(track, identity));
    ASSERT_TRUE(cache.LoadKey(track, identity));

    ASSERT_TRUE(cache.Store(kKey, Sample()));
    ASSERT_TRUE(cache.StoreKey(track, identity, kKey));
    EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).analysis, Sample()) << "found by its state, not its bytes";

    fs::last_write_time(track, fs::last_write_time(track) + std::chrono::seconds(3));
    const auto touched = AnalyseThroughCache(track, decoder, &cache);
    EXPECT_EQ(touched.outcome, Outcome::kFromCache);
    EXPECT_NE(touched.analysis, Sample()) << "a touched file is hashed: its own analysis";
    EXPECT_EQ(decoder.Opened(), 1);
}

TEST(FileKeyEntry, ADamagedOrForeignEntryIsNotTrusted) {
    const FileIdentity identity{1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> good = EncodeFileKeyEntry("/music/a.mp3", identity, kKey);
    ASSERT_EQ(good.size(), kFileKeyEntryBytes);
    EXPECT_EQ(DecodeFileKeyEntry(good, "/music/a.mp3", identity), kKey);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string path = "/music/a.mp3";
        FileIdentity identity{1, 2, 3, 4, 5};
    };
    auto flipped = [&good](std::size_t at) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] ^= 1;
        return bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short", {good.begin(), good.end() - 1}},
        {"magic", flipped(0)},
        {"version", flipped(4)},
        {"key", flipped(50)},
        {"checksum", flipped(70)},
        {"another path", good, "/music/b.mp3"},
        {"another state", good, "/music/a.mp3", {1, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeFileKeyEntry(c.bytes, c.path, c.identity)) << c.name;
    EXPECT_NE(FileKeyEntryName("/music/a.mp3", identity), FileKeyEntryName("/music/b.mp3", identity));
}

}  // namespace
