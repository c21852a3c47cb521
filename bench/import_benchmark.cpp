// Importing a folder of 1,000 tagged MP3 files with embedded covers (read,
// ordered, named, covers hashed and written), against a bare TagLib loop
// that opens the same files and reads the same tags and pictures.
#include <benchmark/benchmark.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <cmath>
#include <filesystem>

#include "host/demo/media_tags.h"
#include "host/demo/mp3_encoder.h"
#include "import/track_import.h"
#include "platform/file_system.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;
constexpr int kAlbums = 100;  // ten tracks share each cover
constexpr std::size_t kCoverBytes = 20000;

struct MusicFolder {
    MusicFolder() {
        root = fs::temp_directory_path() / ("tunedock-import-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "music");
        std::vector<std::int16_t> tone(22050);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<std::int16_t>(6000 * std::sin(static_cast<double>(i) * 0.125));
        std::vector<std::uint8_t> mp3 = tunedock::host::EncodeMp3(tone, 22050, 32);
        for (int i = 0; i < kFiles; ++i) {
            std::string path = (root / "music" / ("track " + std::to_string(i) + ".mp3")).string();
            tunedock::disk::WriteFileAtomically(path, mp3);
            std::vector<std::uint8_t> cover(kCoverBytes, static_cast<std::uint8_t>(i % kAlbums));
            const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            std::copy(std::begin(png), std::end(png), cover.begin());
            cover[8] = static_cast<std::uint8_t>(i % kAlbums);
            tunedock::host::MediaTags tags{"Song " + std::to_string(i),
                                           "Artist " + std::to_string(i % kAlbums),
                                           "Rock",
                                           std::to_string(i % 10 + 1) + "/10",
                                           "1",
                                           {{3, "image/png", cover}},
                                           false};
            std::string error;
            tunedock::host::WriteMediaTags(path, tags, error);
        }
    }
    ~MusicFolder() {
        std::error_code failure;
        fs::remove_all(root, failure);
    }
    fs::path root;
};

MusicFolder& Folder() {
    static MusicFolder folder;
    return folder;
}

void BM_ImportFolder(benchmark::State& state) {
    std::size_t lines = 0;
    int run = 0;
    for (auto _ : state) {
        // A fresh covers folder each run: removing the last one inside the loop
        // would time the file system's reuse of freed inodes, not the import.
        const fs::path covers = Folder().root / ("covers-" + std::to_string(run++));
        tunedock::import::ImportPlan plan =
            tunedock::import::PlanImport({(Folder().root / "music").string()}, {false, covers.string() + "/"},
                                         tunedock::import::TagLibReader(), nullptr);
        if (state.range(0) && plan.covers.Write()) state.SkipWithError("cannot write the covers");
        lines = plan.lines.size();
    }
    state.counters["tracks"] = static_cast<double>(lines);
}
// Arg 0: the playlist and the covers in memory, as the sheet holds them until
// OK; arg 1: the covers written too (100 files, through a temporary file
// and fsync each, so the file system's own pace shows there).
BENCHMARK(BM_ImportFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The least any import must do: open each file with TagLib and take its
// tags, numbers and front cover.
void BM_BareTagLibLoop(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folder().root / "music")) files.push_back(entry.path());
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const fs::path& path : files) {
            TagLib::FileRef ref(path.c_str(), true, TagLib::AudioProperties::Average);
            TagLib::Tag* tag = ref.tag();
            benchmark::DoNotOptimize(tag->title().size() + tag->artist().size() + tag->genre().size());
            TagLib::PropertyMap properties = ref.file()->properties();
            benchmark::DoNotOptimize(properties["TRACKNUMBER"].size() + properties["DISCNUMBER"].size());
            auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file());
            for (TagLib::ID3v2::Frame* frame : mpeg->ID3v2Tag()->frameListMap()["APIC"]) {
                auto* picture = static_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
                bytes += picture->picture().size();
                break;
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_BareTagLibLoop)->Unit(benchmark::kMillisecond);

}  // namespace
