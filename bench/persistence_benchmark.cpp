// Storing and loading a player with 65,536 tracks, beside memcpy of the same
// number of bytes in the same run: the ratio is what the README reports.
#include <tunedock/extension.h>

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <cstring>

namespace {

constexpr int kTrackCount = 65536;

std::vector<std::uint8_t> StoredPlayer() {
    CArdvaneExtension player;
    player.m_arrTracks.clear();
    for (int i = 0; i < kTrackCount; ++i)
        player.m_arrTracks.push_back(u"/home/listener/Music/Album " +
                                     std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                     u"/track.mp3|Song number|Some Artist|/home/listener/Music/cover.jpg|Indie Pop");
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

const std::vector<std::uint8_t>& Stream() {
    static const std::vector<std::uint8_t> bytes = StoredPlayer();
    return bytes;
}

void BM_StorePlayer(benchmark::State& state) {
    CArdvaneExtension player;
    CArchive load(Stream().data(), Stream().size());
    player.Serialize(load);
    for (auto _ : state) {
        CArchive archive;
        player.Serialize(archive);
        benchmark::DoNotOptimize(archive.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Stream().size()));
}

void BM_LoadPlayer(benchmark::State& state) {
    CArdvaneExtension player;
    for (auto _ : state) {
        CArchive archive(Stream().data(), Stream().size());
        player.Serialize(archive);
        benchmark::DoNotOptimize(player.m_arrTracks.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Stream().size()));
}

// Into pages the process has never touched, mapped for every copy: what a
// store into a new archive pays at the least, whatever the heap keeps.
void BM_MemcpyIntoFreshMemory(benchmark::State& state) {
    const std::size_t size = Stream().size();
    for (auto _ : state) {
        void* target = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (target == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        std::memcpy(target, Stream().data(), size);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
        munmap(target, size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Stream().size()));
}

// Into one buffer that every copy reuses.
void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<std::uint8_t> target(Stream().size());
    for (auto _ : state) {
        std::memcpy(target.data(), Stream().data(), Stream().size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Stream().size()));
}

}  // namespace

BENCHMARK(BM_StorePlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyIntoFreshMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
