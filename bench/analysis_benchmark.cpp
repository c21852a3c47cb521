// Analysing a publish's 50 four-minute tracks (durations, peaks, loudness and
// true peak, the content hashed for the cache and each entry written) against
// a bare loop over the same files on as many threads that only decodes them
// with FFmpeg's libraries and feeds libebur128 for loudness and true peak.
// The tracks: five made once with ffmpeg (MP3, AAC, Vorbis, Opus, FLAC; tone
// and noise, 44.1 kHz stereo), each copied ten times with another title tag,
// so that every file's content, and so its cache key, is its own.
#include <benchmark/benchmark.h>
#include <ebur128.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "analysis/batch_analysis.h"

namespace {

namespace fs = std::filesystem;
using namespace tunedock::analysis;

constexpr int kCopies = 10;
constexpr const char* kTypes[][2] = {
    {"mp3", "-c:a libmp3lame -b:a 192k"}, {"m4a", "-c:a aac -b:a 160k"}, {"ogg", "-c:a libvorbis -q:a 5"},
    {"opus", "-c:a libopus -b:a 128k"},   {"flac", "-c:a flac"},
};

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// Four minutes of two tones, one of them swelling, and noise: each voice its own.
std::string EncodeCommand(int voice, const std::string& codec, const std::string& path) {
    std::string left = "0.3*sin(2*PI*" + std::to_string(180 + 40 * voice) + "*t)*(0.6+0.4*sin(2*PI*0.5*t))";
    std::string right = "0.3*sin(2*PI*" + std::to_string(270 + 30 * voice) + "*t)";
    left += "+0.1*(2*random(0)-1)";
    right += "+0.1*(2*random(1)-1)";
    std::string command = "ffmpeg -nostdin -loglevel error -f lavfi -i 'aevalsrc=";
    command += left;
    command += "|";
    command += right;
    command += ":s=44100:d=240' ";
    command += codec;
    command += " '";
    command += path;
    command += "'";
    return command;
}

struct Tracks {
    Tracks() {
        root = fs::temp_directory_path() / ("tunedock-analysis-bench-" + std::to_string(getpid()));
        fs::create_directories(root);
        // The five encodes at once; the copies only rewrite the container.
        std::string encodes;
        int voice = 0;
        for (const auto& [extension, codec] : kTypes) {
            encodes += EncodeCommand(voice++, codec, (root / "source.").string() + extension);
            encodes += " & ";
        }
        Run(encodes + "wait");
        for (const auto& [extension, codec] : kTypes) {
            for (int copy = 0; copy < kCopies; ++copy) {
                const fs::path track = root / ("track " + std::to_string(copy) + "." + extension);
                Run("ffmpeg -nostdin -loglevel error -i '" + (root / "source.").string() + extension +
                    "' -c copy -metadata title='Track " + std::to_string(copy) + "' '" + track.string() + "'");
                paths.push_back(track.string());
            }
        }
    }
    ~Tracks() {
        std::error_code failure;
        fs::remove_all(root, failure);
    }
    fs::path root;
    std::vector<std::string> paths;
};

Tracks& Files() {
    static Tracks tracks;
    return tracks;
}

void CountTracks(benchmark::State& state, const std::vector<FileAnalysis>& results) {
    BatchCounts counts = CountOutcomes(results);
    if (counts.failed) state.SkipWithError("a track did not decode");
    state.counters["analysed"] = static_cast<double>(counts.analysed);
    state.counters["cached"] = static_cast<double>(counts.fromCache);
}

// What a first publish does: every file hashed, decoded, measured and kept.
void BM_AnalyseIntoFreshCache(benchmark::State& state) {
    static int run = 0;  // over repetitions too: each one starts empty
    std::vector<FileAnalysis> results;
    for (auto _ : state) {
        AnalysisCache cache((Files().root / ("cache-" + std::to_string(run++))).string());
        results = AnalyseFiles(Files().paths, {nullptr, &cache, 0}, nullptr);
    }
    CountTracks(state, results);
}
BENCHMARK(BM_AnalyseIntoFreshCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// The analysis alone, nothing hashed or kept.
void BM_AnalyseWithoutCache(benchmark::State& state) {
    std::vector<FileAnalysis> results;
    for (auto _ : state) results = AnalyseFiles(Files().paths, {nullptr, nullptr, 0}, nullptr);
    CountTracks(state, results);
}
BENCHMARK(BM_AnalyseWithoutCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// A republish of the same files: each one hashed and found.
void BM_AnalyseFromCache(benchmark::State& state) {
    AnalysisCache cache((Files().root / "cache-kept").string());
    AnalyseFiles(Files().paths, {nullptr, &cache, 0}, nullptr);
    std::vector<FileAnalysis> results;
    for (auto _ : state) results = AnalyseFiles(Files().paths, {nullptr, &cache, 0}, nullptr);
    CountTracks(state, results);
}
BENCHMARK(BM_AnalyseFromCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The least any such analysis must do for one file: decode it, convert it to
// interleaved floats and give every frame to libebur128.
double BareDecodeAndMeasure(const std::string& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    const int channels = context->ch_layout.nb_channels;
    SwrContext* resampler = nullptr;
    swr_alloc_set_opts2(&resampler, &context->ch_layout, AV_SAMPLE_FMT_FLT, context->sample_rate, &context->ch_layout,
                        context->sample_fmt, context->sample_rate, 0, nullptr);
    swr_init(resampler);
    ebur128_state* meter =
        ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(context->sample_rate),
                     EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<float> samples;
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            samples.resize(static_cast<std::size_t>(frame->nb_samples) * static_cast<std::size_t>(channels));
            auto* out = reinterpret_cast<std::uint8_t*>(samples.data());
            int frames = swr_convert(resampler, &out, frame->nb_samples,
                                     const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            if (frames > 0) ebur128_add_frames_float(meter, samples.data(), static_cast<std::size_t>(frames));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream) avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        drain();
    }
    avcodec_send_packet(context, nullptr);
    drain();
    double loudness = 0, peak = 0;
    ebur128_loudness_global(meter, &loudness);
    for (int channel = 0; channel < channels; ++channel) {
        double channelPeak = 0;
        ebur128_true_peak(meter, static_cast<unsigned>(channel), &channelPeak);
        peak = std::max(peak, channelPeak);
    }
    ebur128_destroy(&meter);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return loudness + peak;
}

void BM_BareDecodeAndMeasure(benchmark::State& state) {
    av_log_set_level(AV_LOG_QUIET);
    const std::vector<std::string>& paths = Files().paths;
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        std::vector<double> figures(paths.size());
        {
            std::vector<std::jthread> threads;
            for (unsigned i = 0; i < std::min<std::size_t>(workers, paths.size()); ++i)
                threads.emplace_back([&] {
                    for (std::size_t file = next++; file < paths.size(); file = next++)
                        figures[file] = BareDecodeAndMeasure(paths[file]);
                });
        }
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(BM_BareDecodeAndMeasure)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

}  // namespace
