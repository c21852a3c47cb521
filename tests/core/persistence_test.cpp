// Storing and loading a player byte for byte, and loading hostile bytes.
#include <tunedock/extension.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <type_traits>

#include "core/stored_layout.h"

namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// The archive's constructor sets the direction: Serialize writes to a default-constructed archive,
// as here, and reads from one built over bytes, as in Load. Both helpers go through the same
// member function, so a field that is written but not read back shows up as a wrong end position
// or a changed byte.
Bytes Store(CArdvaneExtension& player) {
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

// Loads bytes into the player; answers the read position at the end.
std::size_t Load(CArdvaneExtension& player, const Bytes& bytes) {
    CArchive archive(bytes.data(), bytes.size());
    player.Serialize(archive);
    return archive.Position();
}

Bytes StoredString(const std::u16string& text) {
    CArchive archive;
    archive.WriteString(text);
    return archive.Bytes();
}

Bytes StoredCount(std::uint32_t count) {
    CArchive archive;
    archive.WriteCount(count);
    return archive.Bytes();
}

// A file that cannot be opened gives empty bytes instead of an error, because the stream iterator
// then equals the end iterator at once. Callers that need the content have to check for that.
Bytes ReadFixture(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool StartsWith(const Bytes& bytes, const Bytes& prefix) {
    // The size check must come first: std::equal with three iterators trusts the second range to
    // be long enough and would read past the end of shorter bytes.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Pins the first 30 bytes of a default player. All numbers are little-endian: 0x64 is the version
// 100, the next four bytes are the id 0, then comes "Arial" as marker, length 5 and five two-byte
// units, then the font size 10 and the track colour 18 18 20 with a zero byte behind it.
TEST(Persistence, NewObjectStreamBegins) {
    CArdvaneExtension player;
    const Bytes expected = {0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x05, 0x41, 0x00, 0x72,
                            0x00, 0x69, 0x00, 0x61, 0x00, 0x6C, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x18, 0x18, 0x20, 0x00};
    EXPECT_TRUE(StartsWith(Store(player), expected));
}

// Wide strings start with the marker FF FE FF, then a length in UTF-16 units, then two bytes a
// unit. The length takes one byte up to 254, FF and two bytes up to 0xFFFD, and FF FF FF and four
// bytes from there on. 0xFFFE already needs the long form: written as FE FF behind an FF it would
// look like the marker itself.
TEST(Persistence, StringEncodings) {
    EXPECT_EQ(StoredString(u"Loop"), (Bytes{0xFF, 0xFE, 0xFF, 0x04, 0x4C, 0x00, 0x6F, 0x00, 0x6F, 0x00, 0x70, 0x00}));
    EXPECT_EQ(StoredString(u""), (Bytes{0xFF, 0xFE, 0xFF, 0x00}));
    struct LengthCase {
        std::size_t length;
        Bytes prefix;
    };
    const LengthCase cases[] = {
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const LengthCase& c : cases) {
        Bytes stored = StoredString(std::u16string(c.length, u'x'));
        EXPECT_TRUE(StartsWith(stored, c.prefix)) << c.length;
        // The size proves that nothing follows the text, such as a terminating zero. For 254 units
        // it is 4 + 508 = 512 bytes.
        EXPECT_EQ(stored.size(), c.prefix.size() + 2 * c.length) << c.length;
        CArchive reader(stored.data(), stored.size());
        EXPECT_EQ(reader.ReadString().size(), c.length);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// Counts switch form at other limits than string lengths: two bytes hold up to 0xFFFE, and 0xFFFF
// is the escape that announces four more bytes. 65536 is therefore FF FF followed by 00 00 01 00.
TEST(Persistence, CountEncodings) {
    EXPECT_EQ(StoredCount(0), (Bytes{0x00, 0x00}));
    EXPECT_EQ(StoredCount(0xFFFE), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(StoredCount(0xFFFF), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(StoredCount(65536), (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}));
}

// Without the wide marker a string holds one byte a character. The byte 0x80 tells Windows-1252
// from Latin-1, since it must become the euro sign U+20AC and not the control character U+0080.
// The three cases with text also cover the three length forms.
TEST(Persistence, SingleByteStringsReadAsWindows1252) {
    struct Case {
        Bytes bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {{0x03, 'a', 0x80, 0xE9}, u"a\u20AC\u00E9"},
        {{0x00}, u""},
        // 300 bytes of text behind the three-byte length.
        {[] {
             // FF announces a two-byte length, and 2C 01 is 0x012C, which is 300.
             Bytes b{0xFF, 0x2C, 0x01};
             b.insert(b.end(), 300, 'z');
             return b;
         }(),
         std::u16string(300, u'z')},
        // Seven-byte length: FF, FF FF, then 4 bytes.
        {{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k'}, u"ok"},
    };
    for (const Case& c : cases) {
        CArchive reader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(reader.ReadString(), c.text);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// The values are chosen to differ from a new player and to strain the format: negative numbers,
// text outside Latin-1, a label too long for a one-byte length, and an empty track that must
// survive as an entry of its own. Comparing the second store with the first covers the fields that
// have no check of their own.
TEST(Persistence, RoundTripKeepsEveryStoredValue) {
    CArdvaneExtension original;
    original.m_nId = 7;
    original.m_strFontName = u"Verdana \u00E9\u4E2D";
    original.m_crTrack = RGB(9, 8, 7);
    original.m_nReserved = -44;
    original.m_nShadowOffsetX = -100;
    original.m_strLoopLabel = std::u16string(300, u'L');
    original.m_arrTracks = {u"a.mp3|A||c.jpg|", u""};
    original.m_nDisplayMode = 2;
    original.m_mapBreakpoints[u"768"] = u"14|10|8|16|60";
    Bytes stored = Store(original);

    CArdvaneExtension copy;
    EXPECT_EQ(Load(copy, stored), stored.size()) << "reading stops exactly at the end";
    EXPECT_EQ(Store(copy), stored);
    EXPECT_EQ(copy.m_strFontName, original.m_strFontName);
    EXPECT_EQ(copy.m_arrTracks, original.m_arrTracks);
    EXPECT_EQ(copy.m_mapBreakpoints, original.m_mapBreakpoints);
    EXPECT_EQ(copy.m_crTrack, RGB(9, 8, 7));
    EXPECT_EQ(copy.m_nBreakpoint, -1) << "the current breakpoint is not stored";
}

TEST(Persistence, EmptyPlaylistAndMapAreTwoZeroBytes) {
    CArdvaneExtension player;
    player.m_arrTracks.clear();
    player.m_mapBreakpoints.clear();
    Bytes stored = Store(player);
    // ... playlist count, display mode (1), map count.
    const Bytes tail = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Has to stop the test when it fails, because the next line steps back eight bytes from the
    // end.
    ASSERT_GE(stored.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), stored.end() - static_cast<std::ptrdiff_t>(tail.size())));
}

// 65535 is the smallest count that no longer fits in two bytes. Each "x" takes six bytes, the
// marker, the length 1 and one unit, so the start of the count can be worked out backwards from
// the end of the stream.
TEST(Persistence, LargePlaylistUsesTheLongCount) {
    CArdvaneExtension player;
    player.m_arrTracks.assign(65535, u"x");
    player.m_mapBreakpoints.clear();
    Bytes stored = Store(player);
    // 65535 strings of 6 bytes, display mode 4, map count 2, before them FF FF FF FF 00 00.
    std::size_t countAt = stored.size() - 2 - 4 - std::size_t{65535} * 6 - 6;
    EXPECT_EQ(Bytes(stored.begin() + countAt, stored.begin() + countAt + 6),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CArdvaneExtension copy;
    Load(copy, stored);
    EXPECT_EQ(copy.m_arrTracks.size(), 65535u);
}

// Loading treats the two containers differently. The playlist is replaced as a whole, while map
// entries are added to those already there: the target's own 1024 stays, and the stored "-1" wins
// over the entry a new player has under that key.
TEST(Persistence, LoadingReplacesThePlaylistAndMergesTheMap) {
    CArdvaneExtension stored;
    stored.m_arrTracks = {u"one.mp3", u"two.mp3"};
    stored.m_mapBreakpoints = {{u"-1", u"1|2|3|4|5"}, {u"480", u"6|7|8|9|10"}};
    Bytes bytes = Store(stored);

    CArdvaneExtension target;
    target.m_mapBreakpoints[u"1024"] = u"16|30|20|24|90";
    Load(target, bytes);
    EXPECT_EQ(target.m_arrTracks, (StringArray{u"one.mp3", u"two.mp3"}));
    EXPECT_EQ(target.m_mapBreakpoints,
              (StringMap{{u"-1", u"1|2|3|4|5"}, {u"480", u"6|7|8|9|10"}, {u"1024", u"16|30|20|24|90"}}));
    EXPECT_EQ(target.m_nFontSize, 10) << "current sizes come from item 4, not from the map";
}

TEST(Persistence, VersionIsNotChecked) {
    CArdvaneExtension player;
    Bytes bytes = Store(player);
    // Byte 0 is the low byte of the version, so the stream now claims version 7 instead of 100 and
    // must still load to its end.
    bytes[0] = 0x07;
    CArdvaneExtension copy;
    EXPECT_EQ(Load(copy, bytes), bytes.size());
}

// Cuts the stream at each length short of the full one. Serialize assigns fields as it reads and
// does not roll back, so a failed load leaves the new values up to the failing field and the old
// ones after it. Code that needs all or nothing must load into a spare object.
TEST(Persistence, EveryTruncationFailsWithEndOfFileAndKeepsWhatWasRead) {
    CArdvaneExtension source;
    source.m_nId = 99;
    source.m_strFontName = u"Georgia";
    source.m_arrTracks = {u"a|b|c|d|e", u"f"};
    Bytes full = Store(source);
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        CArdvaneExtension target;
        // At cut 0 the vector is empty and its data pointer may be null. The archive must still be
        // a loading one, whose first read fails.
        CArchive archive(part.data(), part.size());
        try {
            target.Serialize(archive);
            ADD_FAILURE() << "no error at cut " << cut;
        } catch (const CArchiveException& error) {
            // Together the two checks place the cut inside the failing read. At cut 6, for
            // example, the id needs bytes 4 to 7 but only 4 and 5 exist, so the read starts at or
            // before 6 and would end after it.
            EXPECT_LE(error.Position(), cut);
            EXPECT_GT(error.Position() + error.Wanted(), cut) << "the failing read ran past the end";
        }
        // The version takes bytes 0 to 3 and the id bytes 4 to 7, so the id is complete from a cut
        // of 8 on. Below that the player keeps its initial 0.
        if (cut >= 8)
            EXPECT_EQ(target.m_nId, 99) << "values read before the failure stay, cut " << cut;
        else
            EXPECT_EQ(target.m_nId, 0) << cut;
        // "Georgia" takes bytes 8 to 25.
        EXPECT_EQ(target.m_strFontName, cut >= 26 ? u"Georgia" : u"Arial") << "cut " << cut;
    }
}

TEST(Persistence, MalformedProjectFilesFailCleanly) {
    const std::filesystem::path folder = std::filesystem::path(TUNEDOCK_FIXTURES_DIR) / "projects";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        Bytes bytes = ReadFixture(entry.path());
        CArdvaneExtension player;
        EXPECT_THROW(Load(player, bytes), CArchiveException) << entry.path().filename();
        // Stores the half-loaded player again, which must work whichever field the load stopped
        // at.
        EXPECT_FALSE(Store(player).empty()) << "the object stays usable";
        ++checked;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(checked, 0);
}

TEST(Persistence, HostileCountFailsBeforeAllocating) {
    // Counts that the remaining bytes cannot hold fail at the count itself.
    const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00};
    CArchive archive(bytes.data(), bytes.size());
    try {
        // FF FF escapes to the four-byte count 0x7FFFFFFF, and a single byte remains behind it.
        // The position is 2 + 4 = 6, and with 1 passed in, the wanted amount equals the count
        // itself.
        archive.ReadCount(1);
        FAIL();
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.Position(), 6u) << "the entries would start after the count";
        EXPECT_EQ(error.Wanted(), 0x7FFFFFFFu);
    }
}

// StoredSize works out the length without writing, so it has to repeat each rule of the format:
// the length forms, the count forms and two bytes a unit. A field added to Serialize but not to
// the size breaks the equality here.
TEST(Persistence, CountedSizeIsTheWrittenSizeAndTheOnlyAllocation) {
    struct PlayerCase {
        const char* name;
        std::function<void(CArdvaneExtension&)> prepare;
    };
    const PlayerCase cases[] = {
        {"default", [](CArdvaneExtension&) {}},
        {"empty",
         [](CArdvaneExtension& p) {
             p.m_arrTracks.clear();
             p.m_mapBreakpoints.clear();
             p.m_strFontName.clear();
             p.m_strPlayIcon.clear();
             p.m_strIconFont.clear();
         }},
        {"length boundaries and hostile units",
         [](CArdvaneExtension& p) {
             // The five lengths sit on both sides of the limits: 254 is the last one-byte length,
             // 255 the first two-byte one, 0xFFFD the last of those, and 0xFFFE and 70000 take
             // four bytes.
             p.m_strFontName = std::u16string(254, u'a');
             p.m_strPlayIcon = std::u16string(255, u'b');
             p.m_strPauseIcon = std::u16string(0xFFFD, u'c');
             p.m_strPrevIcon = std::u16string(0xFFFE, u'd');
             p.m_strNextIcon = std::u16string(70000, u'e');
             // The units repeat the marker's values, hold a zero and contain surrogates without a
             // partner. The s suffix matters: without it the text would end at the zero.
             p.m_strLoopLabel = u"\xFF\xFE\xFF\0\xD800|\xDFFF\xFFFF"s;
             p.m_arrTracks = {u"", std::u16string(0xFFFE, u'|'), u"\0"s};
             p.m_mapBreakpoints[std::u16string(300, u'k')] = std::u16string(0xFFFF, u'v');
             p.m_mapBreakpoints[u""] = u"";
         }},
        {"65,536 tracks", [](CArdvaneExtension& p) { p.m_arrTracks.assign(65536, u"/music/a.mp3|Title|Artist||"); }},
        {"65,535 map entries",
         [](CArdvaneExtension& p) {
             // i is used as the last unit of the key, so the keys are all distinct and the map's
             // count no longer fits in two bytes. The units include zero and lone surrogates.
             for (int i = 0; i < 65535; ++i) p.m_mapBreakpoints[u"tunedock." + std::u16string(1, char16_t(i))] = u"1";
         }},
        {"wide and narrow",
         [](CArdvaneExtension& p) {
             // Sizes count UTF-16 units and not characters. The note sign takes two, so this name
             // has 10 units and is stored in 4 + 20 = 24 bytes.
             p.m_strFontName = u"\u4E2D\u6587 \U0001F3B5 Caf\u00E9";
             p.m_strSearchLabel = u"plain ascii";
             p.m_arrTracks = {u"/m/\u00DC.mp3|\U0001F3B5\U0001F3B6|Bj\u00F6rk||", u"a.mp3|a|b|c|d"};
         }},
    };
    for (const PlayerCase& c : cases) {
        CArdvaneExtension player;
        c.prepare(player);
        CArchive archive;
        player.Serialize(archive);
        EXPECT_EQ(tunedock::StoredSize(player), archive.Bytes().size()) << c.name;
        // A vector that grows while it is written usually ends with spare capacity, so equality
        // shows that the room was reserved once and exactly.
        EXPECT_EQ(archive.Bytes().capacity(), archive.Bytes().size()) << c.name << ": the buffer never grew";
    }
}

// The room reserved for a player has to be added to what the archive already holds. The second
// player, with 1000 tracks, is far larger than the first, so the buffer must grow while it has
// content, and the earlier bytes must survive that.
TEST(Persistence, StoringAppendsToWhatTheArchiveHolds) {
    CArdvaneExtension first;
    CArdvaneExtension second;
    second.m_arrTracks.assign(1000, u"x.mp3|x|x|x|x");
    CArchive archive;
    archive.WriteInt(42);
    first.Serialize(archive);
    second.Serialize(archive);

    Bytes expected = {42, 0, 0, 0};
    for (CArdvaneExtension* player : {&first, &second}) {
        Bytes alone = Store(*player);
        expected.insert(expected.end(), alone.begin(), alone.end());
    }
    EXPECT_EQ(archive.Bytes(), expected);
}

TEST(Persistence, ProjectWrittenBeforeStoresBackByteForByte) {
    const Bytes before = ReadFixture(std::filesystem::path(TUNEDOCK_FIXTURES_DIR) / "stored" / "three-tracks.tunedock");
    ASSERT_FALSE(before.empty());
    CArdvaneExtension player;
    EXPECT_EQ(Load(player, before), before.size());
    ASSERT_EQ(player.m_arrTracks.size(), 3u);
    // The twelve units are "/music/" with 7, "Café" with 4 and a space. The é must arrive as the
    // single unit U+00E9.
    EXPECT_EQ(player.m_arrTracks[0].substr(0, 12), u"/music/Caf\u00E9 ");
    // Because loading merges the map into a new player's defaults, an entry missing from the file
    // would show up here as extra bytes.
    EXPECT_EQ(Store(player), before);
}

// Host and module each compile the archive from the header: its layout is
// part of the contract and must not change with its inline functions.
TEST(Persistence, ArchiveLayoutIsTheContractsLayout) {
    EXPECT_FALSE(std::is_polymorphic_v<CArchive>);
    // On a 64-bit build the mode is padded to 8 bytes, the vector takes 24, and the pointer, size
    // and position take 8 each: 8 + 24 + 24 = 56. A virtual function would add a table pointer and
    // shift them all.
    EXPECT_EQ(sizeof(CArchive), 56u) << "the mode, the buffer, the loaded bytes, their size and the position";
}

}  // namespace
