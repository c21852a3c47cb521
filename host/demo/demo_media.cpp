// RIFF/WAVE (PCM, 16-bit, mono) melodies and SVG covers for the demo site.
#include "host/demo/demo_media.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tunedock::host {
namespace {

constexpr int kSampleRate = 22050;

struct Melody {
    double beatsPerMinute;
    double waveBrightness;   // weight of the second harmonic
    std::vector<int> notes;  // semitones from A4, one per beat; -99 rests
};

// Five short tunes written for the demo, each in its own mood.
const Melody kMelodies[] = {
    {132, 0.30, {-9, -5, -2, 3, 2, -2, -5, -2, -9, -5, -2, 3, 7, 3, 2, -2}},
    {96, 0.15, {0, 4, 7, 12, 11, 7, 4, 7, 9, 5, 0, 5, 4, -99, 0, -99}},
    {110, 0.45, {-7, -7, -4, -2, -4, -7, -99, -12, -7, -7, -4, -2, 0, -2, -4, -7}},
    {150, 0.60, {3, 3, 10, 3, 8, 3, 7, 5, 3, 3, 10, 3, 12, 10, 8, 7}},
    {120, 0.25, {-2, 2, 5, 2, 7, 5, 2, -2, 0, 3, 7, 3, 9, 7, 3, 0}},
};

void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A plucked tone: quick attack, exponential decay, a touch of the octave.
double Note(double frequency, double time, double length, double brightness) {
    if (time < 0 || time >= length) return 0;
    double envelope = std::min(1.0, time / 0.01) * std::exp(-3.5 * time / length);
    double phase = 2 * std::numbers::pi * frequency * time;
    return envelope * (std::sin(phase) + brightness * std::sin(2 * phase)) / (1 + brightness);
}

std::vector<std::int16_t> Render(const Melody& melody) {
    double beat = 60.0 / melody.beatsPerMinute;
    std::size_t total = static_cast<std::size_t>((melody.notes.size() * beat + 0.5) * kSampleRate);
    std::vector<double> mix(total, 0.0);
    for (std::size_t n = 0; n < melody.notes.size(); ++n) {
        if (melody.notes[n] == -99) continue;
        double frequency = 440.0 * std::pow(2.0, melody.notes[n] / 12.0);
        std::size_t start = static_cast<std::size_t>(n * beat * kSampleRate);
        std::size_t length = static_cast<std::size_t>(beat * 1.6 * kSampleRate);
        for (std::size_t i = 0; i < length && start + i < total; ++i)
            mix[start + i] += Note(frequency, static_cast<double>(i) / kSampleRate, beat * 1.6, melody.waveBrightness);
        // A soft bass note on every fourth beat.
        if (n % 4 == 0) {
            for (std::size_t i = 0; i < length * 2 && start + i < total; ++i)
                mix[start + i] += 0.5 * Note(frequency / 4, static_cast<double>(i) / kSampleRate, beat * 3.2, 0.1);
        }
    }
    double peak = 1e-9;
    for (double sample : mix) peak = std::max(peak, std::abs(sample));
    std::vector<std::int16_t> samples(total);
    for (std::size_t i = 0; i < total; ++i) samples[i] = static_cast<std::int16_t>(mix[i] / peak * 0.7 * 32767);
    return samples;
}

}  // namespace

const std::vector<DemoTrack>& DemoTracks() {
    static const std::vector<DemoTrack> tracks = {
        {"01-morning-glue", "Morning Glue", "The Sticky Notes", "Indie Pop", "#f4b83f", "#e0564a"},
        {"02-slow-tide", "Slow Tide", "Harbour Lights", "Ambient", "#3f8ef4", "#1c2a6b"},
        {"03-paper-streets", "Paper Streets", "Mono Ink", "Lo-Fi", "#7bc67e", "#24523a"},
        {"04-neon-run", "Neon Run", "Circuit Garden", "Electronic", "#d45ce0", "#3b1c6b"},
        {"05-last-train-home", "Last Train Home", "The Night Shift", "Jazz", "#f47a3f", "#5a2418"},
    };
    return tracks;
}

std::vector<std::uint8_t> DemoMelodyWav(int index) {
    std::vector<std::int16_t> samples = Render(kMelodies[index % 5]);
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) wav.push_back(static_cast<std::uint8_t>(c));
    AppendLittleEndian(wav, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
    AppendLittleEndian(wav, 16, 4);               // fmt chunk size
    AppendLittleEndian(wav, 1, 2);                // PCM
    AppendLittleEndian(wav, 1, 2);                // mono
    AppendLittleEndian(wav, kSampleRate, 4);      // samples per second
    AppendLittleEndian(wav, kSampleRate * 2, 4);  // bytes per second
    AppendLittleEndian(wav, 2, 2);                // block align
    AppendLittleEndian(wav, 16, 2);               // bits per sample
    for (char c : std::string("data")) wav.push_back(static_cast<std::uint8_t>(c));
    AppendLittleEndian(wav, dataBytes, 4);
    for (std::int16_t sample : samples) AppendLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    return wav;
}

std::string DemoCoverSvg(const DemoTrack& track, int index) {
    // Concentric rings like a record, offset differently on each cover.
    std::string rings;
    for (int ring = 0; ring < 5; ++ring) {
        int radius = 110 - ring * 18;
        rings += "<circle cx=\"" + std::to_string(120 + 12 * (index - 2)) + "\" cy=\"128\" r=\"" +
                 std::to_string(radius) + "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"" +
                 std::to_string(0.10 + 0.05 * ring).substr(0, 4) + "\" stroke-width=\"6\"/>";
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 256 256\" width=\"256\" height=\"256\">"
           "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"" +
           track.colorA + "\"/><stop offset=\"1\" stop-color=\"" + track.colorB +
           "\"/></linearGradient></defs>"
           "<rect width=\"256\" height=\"256\" fill=\"url(#g)\"/>" +
           rings + "<circle cx=\"" + std::to_string(120 + 12 * (index - 2)) +
           "\" cy=\"128\" r=\"14\" fill=\"#181820\"/>"
           "<text x=\"236\" y=\"236\" text-anchor=\"end\" font-family=\"sans-serif\" font-size=\"40\" "
           "font-weight=\"700\" fill=\"#ffffff\" fill-opacity=\"0.85\">" +
           std::to_string(index + 1) + "</text></svg>\n";
}

}  // namespace tunedock::host
