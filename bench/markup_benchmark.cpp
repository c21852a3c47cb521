// The markup of a player with 10,000 local tracks, beside memcpy of the same
// number of output bytes in the same run: the ratio is what the README reports.
#include <tunedock/extension.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kTrackCount = 10000;

// Local files, sorted into sub-folders by the rules, with a label to escape.
void FillPlayer(CArdvaneExtension& player) {
    StringArray rules = {u"js|scripts", u"mp3|media", u"jpg|images"};
    player.SetPublishFolders(rules);
    player.SetSharedFolder(u"../shared/");
    player.m_arrTracks.clear();
    for (int i = 0; i < kTrackCount; ++i)
        player.m_arrTracks.push_back(u"/home/listener/Music/Album " + std::u16string(1, u'A' + i % 26) +
                                     u"/Track Name.mp3|Song & Title|Some \"Artist\"|/home/listener/Music/cover.jpg|"
                                     u"Indie Pop");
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
