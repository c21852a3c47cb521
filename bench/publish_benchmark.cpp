// tunedock publish as a user runs it (a process of its own), beside the
// baselines in the same run: cp -r of the same files plus one sync, and
// emit html of the same project; and republishing analysed files from the
// cache beside the same publish with nothing analysed. The ratios are what
// the README reports.
// TUNEDOCK_HOST names another host to measure (an older build, say).
#include <tunedock/extension.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/settings_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLocalTracks = 2000;
constexpr std::size_t kAudioBytes = std::size_t{48} * 1024;
constexpr std::size_t kCoverBytes = std::size_t{8} * 1024;

std::string HostPath() {
    const char* other = std::getenv("TUNEDOCK_HOST");
    return other && *other ? other : TUNEDOCK_HOST_PATH;
}

// Runs a program with its output thrown away; its exit status.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder under the temporary folder, removed at exit. The hosts run keep
// their analysis cache in it, never in the user's own.
class Workspace {
public:
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "tunedock-publish-bench-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        setenv("XDG_CACHE_HOME", (m_path / "cache").c_str(), 1);
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const Workspace& Space() {
    static const Workspace space;
    return space;
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string WriteProject(const std::string& name, const StringArray& tracks) {
    CArdvaneExtension player;
    player.m_arrTracks = tracks;
    CArchive archive;
    player.Serialize(archive);
    fs::path path = Space().Path() / name;
    WriteBytes(path, std::string(archive.Bytes().begin(), archive.Bytes().end()));
    return path.string();
}

// kLocalTracks audio files and as many covers under src/, and a project
// whose playlist names them.
const std::string& LocalProject() {
    static const std::string project = [] {
        fs::path source = Space().Path() / "src";
        fs::create_directories(source / "music");
        fs::create_directories(source / "covers");
        StringArray tracks;
        for (int i = 0; i < kLocalTracks; ++i) {
            std::string stem = "track" + std::to_string(i);
            fs::path audio = source / "music" / (stem + ".mp3");
            fs::path cover = source / "covers" / (stem + ".jpg");
            WriteBytes(audio, std::string(kAudioBytes, static_cast<char>(i)));
            WriteBytes(cover, std::string(kCoverBytes, static_cast<char>(i + 1)));
            std::u16string line = std::u16string(audio.u16string()) + u"|Song " +
                                  std::u16string(stem.begin(), stem.end()) + u"|Artist|" + cover.u16string() + u"|Pop";
            tracks.push_back(line);
        }
        return WriteProject("local.tunedock", tracks);
    }();
    return project;
}

std::string WebProject(int tracks) {
    StringArray lines;
    for (int i = 0; i < tracks; ++i) {
        std::u16string n = fs::path(std::to_string(i)).u16string();
        std::u16string& line = lines.emplace_back(u"https://media.example.com/audio/");
        line.append(n).append(u".mp3|Song ").append(n).append(u"|Artist|https://media.example.com/covers/");
        line.append(n).append(u".jpg|Pop");
    }
    return WriteProject("web" + std::to_string(tracks) + ".tunedock", lines);
}

void Remove(benchmark::State& state, const fs::path& path) {
    state.PauseTiming();
    fs::remove_all(path);
    state.ResumeTiming();
}

void Expect(benchmark::State& state, int status, const char* what) {
    if (status != 0) state.SkipWithError(what);
}

void BM_CopyAndSyncLocalFiles(benchmark::State& state) {
    LocalProject();
    const fs::path copy = Space().Path() / "copy";
    for (auto _ : state) {
        Remove(state, copy);
        Expect(state, Run({"cp", "-r", (Space().Path() / "src").string(), copy.string()}), "cp -r failed");
        Expect(state, Run({"sync"}), "sync failed");
    }
    state.counters["files"] = 2 * kLocalTracks;
}

void BM_PublishLocalFiles(benchmark::State& state) {
    const std::string& project = LocalProject();
    const fs::path site = Space().Path() / "site";
    for (auto _ : state) {
        Remove(state, site);
        Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    }
    state.counters["files"] = 2 * kLocalTracks + 2;
}

void BM_PublishWebTracks(benchmark::State& state) {
    const std::string project = WebProject(static_cast<int>(state.range(0)));
    const fs::path site = Space().Path() / "web-site";
    for (auto _ : state) {
        Remove(state, site);
        Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    }
}

// The demo's playlist made 10,000 tracks long: five media files and five
// covers named again and again. Its twin names the same files on the web.
constexpr int kDemoTracks = 10000;

const std::string& DemoProject() {
    static const std::string project = [] {
        fs::path site = Space().Path() / "demo";
        if (Run({HostPath(), "demo", site.string(), "--tracks", std::to_string(kDemoTracks), "--quiet"}) != 0)
            return std::string();
        return (Space().Path() / "demo-project/player.tunedock").string();
    }();
    return project;
}

// Every local address of the demo's playlist as a web address of its file name.
const std::string& DemoWebProject() {
    static const std::string project = [] {
        std::ifstream file(DemoProject(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        CArdvaneExtension player;
        CArchive loading(bytes.data(), bytes.size());
        player.Serialize(loading);
        for (std::u16string& line : player.m_arrTracks) {
            std::u16string rewritten;
            for (std::size_t start = 0, field = 0; start <= line.size(); ++field) {
                std::size_t bar = line.find(u'|', start);
                std::u16string value =
                    line.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start);
                if ((field == 0 || field == 3) && !value.empty())
                    value = u"https://media.example.com/" + fs::path(value).filename().u16string();
                rewritten += (field == 0 ? u"" : u"|") + value;
                if (bar == std::u16string::npos) break;
                start = bar + 1;
            }
            line = rewritten;
        }
        return WriteProject("demo-web.tunedock", player.m_arrTracks);
    }();
    return project;
}

void PublishFresh(benchmark::State& state, const std::string& project, const char* folder) {
    if (project.empty()) return state.SkipWithError("the demo could not be made");
    const fs::path site = Space().Path() / folder;
    for (auto _ : state) {
        Remove(state, site);
        Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    }
}

void BM_PublishDemoTracks(benchmark::State& state) { PublishFresh(state, DemoProject(), "demo-site"); }
void BM_PublishDemoTracksFromTheWeb(benchmark::State& state) { PublishFresh(state, DemoWebProject(), "demo-web-site"); }

// Publishing again into the site the last publish made: every file is
// there with its bytes, so the new version is links and a page.
void BM_RepublishLocalFiles(benchmark::State& state) {
    const std::string& project = LocalProject();
    const fs::path site = Space().Path() / "republished";
    Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    for (auto _ : state)
        Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    state.counters["files"] = 2 * kLocalTracks + 2;
}

// Real sound for the analysis: kHeardTracks distinct tones of a given
// length as WAV files (10 s: 441 KB each, like half a minute of MP3; 40 s:
// 1.8 MB, like two minutes), and a project naming them with the waveform and
// even loudness on (as a new player has them) or both off (nothing is analysed).
constexpr int kHeardTracks = 100;
constexpr int kHeardRate = 22050;

std::string ToneWav(int index, int seconds) {
    const auto frames = static_cast<std::uint32_t>(kHeardRate * seconds);
    std::string bytes = "RIFF";
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(36 + 2 * frames, 4);
    bytes += "WAVEfmt ";
    for (auto [value, size] : {std::pair{16u, 4},
                               {1u, 2},
                               {1u, 2},
                               {std::uint32_t{kHeardRate}, 4},
                               {std::uint32_t{2 * kHeardRate}, 4},
                               {2u, 2},
                               {16u, 2}})
        put(value, size);
    bytes += "data";
    put(2 * frames, 4);
    const double frequency = 110.0 + 3.0 * index;
    const double amplitude = 0.1 + 0.8 * (index % 10) / 10.0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * 3.14159265358979 * frequency * i / kHeardRate);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
    }
    return bytes;
}

StringArray HeardTracks(int seconds) {
    StringArray lines;
    fs::path folder = Space().Path() / ("heard-src-" + std::to_string(seconds));
    const bool made = fs::exists(folder);
    fs::create_directories(folder);
    for (int i = 0; i < kHeardTracks; ++i) {
        fs::path audio = folder / ("tone" + std::to_string(i) + ".wav");
        if (!made) WriteBytes(audio, ToneWav(i, seconds));
        lines.push_back(audio.u16string() + u"|Tone|Heard||Test");
    }
    return lines;
}

std::string HeardProject(bool listening, int seconds) {
    CArdvaneExtension player;
    player.m_arrTracks = HeardTracks(seconds);
    if (!listening) {
        tunedock::SetSwitchValue(player, tunedock::FindSetting("waveform"), false);
        tunedock::SetOptionChoiceValue(player, tunedock::FindSetting("loudness"), u"off");
    }
    CArchive archive;
    player.Serialize(archive);
    fs::path path = Space().Path() / ((listening ? "heard-" : "unheard-") + std::to_string(seconds) + ".tunedock");
    WriteBytes(path, std::string(archive.Bytes().begin(), archive.Bytes().end()));
    return path.string();
}

// Publishing again into the site the last publish made, the files' analyses
// in the cache that publish filled; beside it the same with nothing analysed.
void RepublishHeard(benchmark::State& state, bool listening) {
    const int seconds = static_cast<int>(state.range(0));
    const std::string project = HeardProject(listening, seconds);
    const fs::path site = Space().Path() / ((listening ? "heard-site-" : "unheard-site-") + std::to_string(seconds));
    Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    for (auto _ : state)
        Expect(state, Run({HostPath(), "publish", project, site.string(), "--quiet"}), "publish failed");
    state.counters["files"] = kHeardTracks * (listening ? 2 : 1) + 2;
}

void BM_RepublishAnalysedFromTheCache(benchmark::State& state) { RepublishHeard(state, true); }
void BM_RepublishWithoutAnalysis(benchmark::State& state) { RepublishHeard(state, false); }

void BM_EmitHtmlWebTracks(benchmark::State& state) {
    const std::string project = WebProject(static_cast<int>(state.range(0)));
    for (auto _ : state) Expect(state, Run({HostPath(), "emit", "html", project}), "emit failed");
}

}  // namespace

BENCHMARK(BM_CopyAndSyncLocalFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PublishLocalFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PublishWebTracks)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_EmitHtmlWebTracks)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RepublishLocalFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Seconds per track; each pair side by side.
BENCHMARK(BM_RepublishAnalysedFromTheCache)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(BM_RepublishWithoutAnalysis)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(BM_RepublishAnalysedFromTheCache)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(BM_RepublishWithoutAnalysis)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(BM_PublishDemoTracks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PublishDemoTracksFromTheWeb)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
