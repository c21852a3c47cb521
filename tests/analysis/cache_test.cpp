// The cache of analyses: where it lives, what it keeps, and that it never
// trusts an entry it cannot prove nor fails a publish it cannot help.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analysis/analysis_cache.h"
#include "analysis/cache_entry.h"
#include "analysis/cached_analysis.h"
#include "analysis/file_entry.h"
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
using tunedock::analysis::DecodeFileEntry;
using tunedock::analysis::EncodeCacheEntry;
using tunedock::analysis::EncodeFileEntry;
using tunedock::analysis::EncodeKeyOnlyFileEntry;
using tunedock::analysis::FileEntry;
using tunedock::analysis::FileEntryName;
using tunedock::analysis::FileIdentity;
using tunedock::analysis::IdentifyFile;
using tunedock::analysis::kCacheEntryBytes;
using tunedock::analysis::kFileEntryBytes;
using tunedock::analysis::kKeyOnlyFileEntryBytes;
using tunedock::analysis::Outcome;
using tunedock::analysis::RecallFromCache;
using tunedock::analysis::TrackAnalysis;
using tunedock::testing::AnalysisTrack;
using tunedock::testing::CountingDecoder;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;
using tunedock::testing::WriteFileBytes;

// Made up, and not the hash of any track used here, so that what is found under it can only have
// been put there by a test.
const ContentKey kKey{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};

// Figures that are easily told from those of a real test track. The peaks count up from 0 to 250
// and start again, so neighbours differ and a shifted or dropped byte shows.
TrackAnalysis Sample() {
    TrackAnalysis analysis;
    analysis.seconds = 238.4;
    analysis.integratedLufs = -11.25;
    analysis.truePeakDbtp = 0.3;
    for (std::size_t i = 0; i < analysis.peaks.size(); ++i) analysis.peaks[i] = static_cast<std::uint8_t>(i % 251);
    return analysis;
}

// What the cache answers for the file as it stands, without opening it.
std::optional<tunedock::analysis::FileAnalysis> Recalled(const std::string& path, const AnalysisCache& cache) {
    // Takes the file's present state and asks with that. Nothing comes back either when the file
    // cannot be identified or when the cache has no answer; no decoder is involved.
    FileIdentity identity;
    if (!IdentifyFile(path, identity)) return std::nullopt;
    return RecallFromCache(path, identity, cache);
}

TEST(CacheFolder, XdgCacheHomeWhenAbsoluteElseHomesCache) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // A null pointer is an unset variable, and an empty text counts the same. Without a usable
    // value in either, the answer is an empty folder name.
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
    // Minus infinity is a proper value for silence and has to survive the round trip, unlike the
    // not-a-number that the next test expects to be refused.
    TrackAnalysis silent = Sample();
    silent.integratedLufs = -HUGE_VAL;
    silent.truePeakDbtp = -HUGE_VAL;
    for (const TrackAnalysis& analysis : {Sample(), silent}) {
        std::vector<std::uint8_t> bytes = EncodeCacheEntry(kKey, analysis);
        ASSERT_EQ(bytes.size(), kCacheEntryBytes);
        // Compares an optional with a value, so a refused entry fails here as well as a changed
        // figure.
        EXPECT_EQ(DecodeCacheEntry(bytes, kKey), analysis);
    }
}

// Every way an entry can be damaged or foreign is a miss.
TEST(CacheEntry, ADamagedOrForeignEntryIsNotTrusted) {
    const std::vector<std::uint8_t> good = EncodeCacheEntry(kKey, Sample());
    auto flipped = [&](std::size_t at) {
        std::vector<std::uint8_t> bytes = good;
        // Flipping one bit changes the byte whatever it held, so no case can pass by writing the
        // same value back.
        bytes[at] ^= 0x10;
        return bytes;
    };
    // These two go through the encoder, so their layout and checksum are intact and only a check
    // of the values themselves can refuse them. 21,601 seconds is one past the limit.
    TrackAnalysis tooLong = Sample();
    tooLong.seconds = 6 * 3600 + 1;
    TrackAnalysis notANumber = Sample();
    notANumber.integratedLufs = NAN;
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    // The entry for another file is whole and valid too, but carries a key one higher than the one
    // asked for; the decoder has to compare the key, not just the checksum.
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

// Either entry alone answers; only when both are broken is the file decoded
// again, and what was broken is rewritten.
TEST(AnalysisCache, AnEntryBrokenOnDiskIsDecodedAgainAndRewritten) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    const std::string track = AnalysisTrack("tone.mp3");
    ASSERT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kAnalysed);
    std::string content;
    std::string file;
    // One analysis leaves two entries in the folder: the content entry, told by its ".analysis"
    // extension, and the file entry for this path and state. Directory order is unspecified, so
    // the extension decides which is which.
    for (const auto& entry : fs::directory_iterator(cache.Folder()))
        (entry.path().extension() == ".analysis" ? content : file) = entry.path();
    ASSERT_EQ(fs::file_size(content), kCacheEntryBytes);
    ASSERT_EQ(fs::file_size(file), kFileEntryBytes);
    const std::string goodContent = ReadFileBytes(content);
    const std::string goodFile = ReadFileBytes(file);
    // Cut short, empty, and the right length for a content entry with a wrong first byte. Both
    // entries get the same broken bytes, so neither can stand in for the other and the track must
    // be decoded.
    for (const std::string& broken : {goodContent.substr(0, 100), std::string(), "x" + goodContent.substr(1)}) {
        WriteFileBytes(content, broken);
        WriteFileBytes(file, broken);
        EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kAnalysed);
        // Comparing whole files shows that the rewritten entries are byte for byte what the first
        // run stored.
        EXPECT_EQ(ReadFileBytes(content), goodContent);
        EXPECT_EQ(ReadFileBytes(file), goodFile);
    }
    // Only the file entry is broken, so the track is hashed and its content entry answers. This
    // step must come before the next: it restores the file entry, which then has to answer alone
    // once the content entry is emptied.
    WriteFileBytes(file, "x" + goodFile.substr(1));
    EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kFromCache) << "hashed, found by content";
    EXPECT_EQ(ReadFileBytes(file), goodFile);
    WriteFileBytes(content, "");
    EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).outcome, Outcome::kFromCache) << "found by its state";
    // One open for the first analysis and three in the loop; the last two looks open nothing.
    EXPECT_EQ(decoder.Opened(), 4);
}

TEST(AnalysisCache, ACacheThatCannotBeWrittenOnlyCostsTheSpeedUp) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plain-file", "not a folder");
    // A folder under a plain file can never be made, not even by root.
    AnalysisCache cache(folder / "plain-file/cache");
    CountingDecoder decoder;
    // The second run shows that nothing was kept: it decodes again, giving two opens, and the
    // failed storing costs neither run its result.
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
    // Two paths with the same bytes. The second has no file entry of its own, so it can only be
    // found by hashing its content.
    fs::copy_file(AnalysisTrack("tone.m4a"), folder / "a.m4a");
    fs::copy_file(AnalysisTrack("tone.m4a"), folder / "renamed copy.m4a");
    EXPECT_EQ(AnalyseThroughCache(folder / "a.m4a", decoder, &cache).outcome, Outcome::kAnalysed);
    EXPECT_EQ(AnalyseThroughCache(folder / "renamed copy.m4a", decoder, &cache).outcome, Outcome::kFromCache);
    // One byte changed anywhere (here in the index at the end) is another file.
    std::string bytes = ReadFileBytes(folder / "a.m4a");
    // The size stays the same, so a check of the length alone would not notice the change.
    bytes[bytes.size() - 3] ^= 1;
    WriteFileBytes(folder / "a.m4a", bytes);
    // Only "not from the cache" is asked, because the altered file may or may not still decode.
    // Either way it is the second open.
    EXPECT_NE(AnalyseThroughCache(folder / "a.m4a", decoder, &cache).outcome, Outcome::kFromCache);
    EXPECT_EQ(decoder.Opened(), 2);
}

// The entry for a path in one state holds its analysis, so that a republish
// finds it without reading the file, or even opening it: this test points it
// at another analysis and gets that one back. Any other state of the file,
// or an entry that is not intact, and the file is hashed again.
TEST(FileEntry, AFileSeenInThisStateIsFoundWithoutReadingIt) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    const std::string track = folder / "tone.wav";
    // A copy, because the test changes the file's time further down.
    fs::copy_file(AnalysisTrack("tone.wav"), track);
    EXPECT_FALSE(Recalled(track, cache)) << "new to the cache";
    const auto fresh = AnalyseThroughCache(track, decoder, &cache);
    ASSERT_EQ(fresh.outcome, Outcome::kAnalysed);
    // Taken after the analysis and used for the load and the store, so both mean the same path in
    // the same state.
    FileIdentity identity;
    ASSERT_TRUE(IdentifyFile(track, identity));
    const std::optional<FileEntry> stored = cache.LoadFile(track, identity);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->analysis, fresh.analysis);

    // Replaces the file entry with other figures under a key that has no content entry. Getting
    // the sample back therefore proves that the file entry answered by itself.
    ASSERT_TRUE(cache.StoreFile(track, identity, kKey, Sample()));
    EXPECT_EQ(AnalyseThroughCache(track, decoder, &cache).analysis, Sample()) << "found by its state, not its bytes";
    const auto recalled = Recalled(track, cache);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->outcome, Outcome::kFromCache);
    EXPECT_EQ(recalled->analysis, Sample());

    // Only the time changes, by whole seconds so that a file system with coarse times still shows
    // it. The bytes, and with them the content key, stay as they were, so the hash leads back to
    // the first analysis and not to the planted one.
    fs::last_write_time(track, fs::last_write_time(track) + std::chrono::seconds(3));
    EXPECT_FALSE(Recalled(track, cache)) << "touched";
    const auto touched = AnalyseThroughCache(track, decoder, &cache);
    EXPECT_EQ(touched.outcome, Outcome::kFromCache);
    EXPECT_EQ(touched.analysis, fresh.analysis) << "a touched file is hashed: its own analysis";
    EXPECT_TRUE(Recalled(track, cache)) << "and named in its new state";
    // The single open is the first analysis; after touching, hashing was enough.
    EXPECT_EQ(decoder.Opened(), 1);
}

// A cache filled before entries held the analysis: the key-only entry still
// spares the hashing, and is replaced by a whole one that the next look
// answers from alone.
TEST(FileEntry, AKeyOnlyEntryOfTheEarlierLayoutIsStillRead) {
    TemporaryFolder folder;
    AnalysisCache cache(folder / "cache");
    CountingDecoder decoder;
    const std::string track = folder / "tone.wav";
    fs::copy_file(AnalysisTrack("tone.wav"), track);
    FileIdentity identity;
    ASSERT_TRUE(IdentifyFile(track, identity));
    // The sample is stored under a key that is not the track's own hash. It can be reached only
    // through the key named in the entry written below, which is how the test knows that the file
    // was not hashed. Storing it also makes sure the cache folder exists before that entry is
    // written into it.
    ASSERT_TRUE(cache.Store(kKey, Sample()));
    const std::string entry = cache.Folder() + "/" + FileEntryName(track, identity);
    const std::vector<std::uint8_t> keyOnly = EncodeKeyOnlyFileEntry(track, identity, kKey);
    WriteFileBytes(entry, std::string(keyOnly.begin(), keyOnly.end()));

    EXPECT_FALSE(Recalled(track, cache)) << "a key-only entry needs the content entry too";
    // This look follows the key to the content entry and writes the file entry anew with the
    // analysis in it, which the size check below confirms.
    const auto kept = AnalyseThroughCache(track, decoder, &cache);
    EXPECT_EQ(kept.outcome, Outcome::kFromCache);
    EXPECT_EQ(kept.analysis, Sample()) << "found through the key the entry names, not the bytes";
    EXPECT_EQ(fs::file_size(entry), kFileEntryBytes);
    // With the content entry gone, only the rewritten file entry can still give the sample.
    fs::remove(cache.EntryPath(kKey));
    const auto recalled = Recalled(track, cache);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->analysis, Sample());
    // Nothing is decoded at any point, since the analysis was planted.
    EXPECT_EQ(decoder.Opened(), 0);
}

TEST(FileEntry, ADamagedOrForeignEntryOfEitherLayoutIsNotTrusted) {
    const FileIdentity identity{1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> whole = EncodeFileEntry("/music/a.mp3", identity, kKey, Sample());
    const std::vector<std::uint8_t> keyOnly = EncodeKeyOnlyFileEntry("/music/a.mp3", identity, kKey);
    ASSERT_EQ(whole.size(), kFileEntryBytes);
    ASSERT_EQ(keyOnly.size(), kKeyOnlyFileEntryBytes);
    // Both intact layouts must decode first, or the refusals below would prove nothing. The
    // key-only one gives its key and no analysis.
    EXPECT_EQ(DecodeFileEntry(whole, "/music/a.mp3", identity), (FileEntry{kKey, Sample()}));
    EXPECT_EQ(DecodeFileEntry(keyOnly, "/music/a.mp3", identity), (FileEntry{kKey, std::nullopt}));
    // The defaults are the path and state the entries were made for, so a case that names only
    // bytes tests damage alone. The last four keep intact bytes and ask for another path or state
    // instead.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string path = "/music/a.mp3";
        FileIdentity identity{1, 2, 3, 4, 5};
    };
    // Takes the bytes by value, so the two good entries stay unharmed for the later cases.
    auto flipped = [](std::vector<std::uint8_t> bytes, std::size_t at) {
        bytes[at] ^= 1;
        return bytes;
    };
    TrackAnalysis tooLong = Sample();
    tooLong.seconds = 6 * 3600 + 1;
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    // The other layout's magic on an entry of this one's length.
    std::vector<std::uint8_t> keyOnlyMagic = whole;
    // The fourth byte tells the layouts apart. The length is still that of a whole entry, so magic
    // and length have to agree for an entry to be accepted.
    keyOnlyMagic[3] = 'K';
    // The same offset can mean different things: byte 70 lies in the checksum of a key-only entry
    // but in the seconds of a whole one, where the analysis follows the key.
    const Case cases[] = {
        {"empty", {}},
        {"short", {keyOnly.begin(), keyOnly.end() - 1}},
        {"truncated", {whole.begin(), whole.end() - 1}},
        {"one byte longer", longer},
        {"magic", flipped(keyOnly, 0)},
        {"the other layout's magic", keyOnlyMagic},
        {"version", flipped(keyOnly, 4)},
        {"key", flipped(keyOnly, 50)},
        {"checksum", flipped(keyOnly, 70)},
        {"whole: version", flipped(whole, 4)},
        {"whole: key", flipped(whole, 50)},
        {"whole: seconds", flipped(whole, 70)},
        {"whole: a peak", flipped(whole, 600)},
        {"whole: checksum", flipped(whole, kFileEntryBytes - 1)},
        {"whole: longer than six hours", EncodeFileEntry("/music/a.mp3", identity, kKey, tooLong)},
        {"another path", keyOnly, "/music/b.mp3"},
        {"whole: another path", whole, "/music/b.mp3"},
        {"another state", keyOnly, "/music/a.mp3", {1, 2, 3, 4, 6}},
        {"whole: another state", whole, "/music/a.mp3", {1, 2, 4, 4, 5}},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeFileEntry(c.bytes, c.path, c.identity)) << c.name;
    // With equal states the path alone must change the name, or two files would overwrite each
    // other's entry.
    EXPECT_NE(FileEntryName("/music/a.mp3", identity), FileEntryName("/music/b.mp3", identity));
}

}  // namespace
