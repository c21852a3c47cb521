// The markup of a player with 10,000 tracks, beside memcpy of the same number
// of output bytes in the same run: the ratio is what the README reports.
#include <tunedock/extension.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kTrackCount = 10000;

std::u16string Number(int n) {
    std::u16string text;
    for (char c : std::to_string(n)) text += static_cast<char16_t>(c);
    return text;
}

// Local files sorted into sub-folders by the rules, one track in ten on the
// web; every title and artist holds characters to escape.
std::u16string TrackLine(int i) {
    std::u16string n = Number(i);
    std::u16string title = u"Song <" + n + u"> & \"Title\"";
    std::u16string artist = u"Some \"Artist\" & <Band " + Number(i % 97) + u">";
    if (i % 10 == 0)
        return u"https://media.example.com/audio/track-" + n + u".mp3|" + title + u"|" + artist +
               u"|https://media.example.com/covers/" + n + u".jpg|Indie Pop";
    return u"/home/listener/Music/Album " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"/Track Name " +
           n + u".mp3|" + title + u"|" + artist + u"|/home/listener/Music/cover.jpg|Indie Pop";
}

void FillPlayer(CArdvaneExtension& player) {
    StringArray rules = {u"js|scripts", u"mp3|media", u"jpg|images"};
    player.SetPublishFolders(rules);
    player.SetSharedFolder(u"../shared/");
    player.m_arrTracks.clear();
    for (int i = 0; i < kTrackCount; ++i) player.m_arrTracks.push_back(TrackLine(i));
}

std::size_t MarkupBytes() {
    CArdvaneExtension player;
    FillPlayer(player);
    return player.GetHtml(u"").size() * sizeof(char16_t);
}

void BM_GetHtml(benchmark::State& state) {
    CArdvaneExtension player;
    FillPlayer(player);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::u16string html = player.GetHtml(u"");
        bytes = html.size() * sizeof(char16_t);
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The output's bytes copied into a buffer that stays in cache between runs.
void BM_MemcpyMarkupBytes(benchmark::State& state) {
    const std::size_t bytes = MarkupBytes();
    std::vector<std::uint8_t> source(bytes, 0x5A);
    std::vector<std::uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_GetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyMarkupBytes)->Unit(benchmark::kMillisecond);
