// MP3 melodies (LAME) tagged with PNG covers (TagLib) for the demo site.
#include "host/demo/demo_media.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/demo/media_tags.h"
#include "host/demo/mp3_encoder.h"
#include "platform/file_system.h"

namespace tunedock::host {
namespace {

constexpr int kSampleRate = kDemoSampleRate;
constexpr int kDemoBitRate = 64;
const int kHoleColor[3] = {0x18, 0x18, 0x20};

struct Melody {
    double beatsPerMinute;
    double waveBrightness;   // weight of the second harmonic
    std::vector<int> notes;  // semitones from A4, one per beat; -99 rests
    // How it was mastered: the drive into a soft limiter (1 barely touches
    // it) and the peak it is brought to. The tracks differ in loudness on
    // purpose, from about -9 to -20 LUFS, so that levelling can be heard.
    double drive;
    double peakDbfs;
};

// Five short tunes written for the demo, each in its own mood.
const Melody kMelodies[] = {
    {132, 0.30, {-9, -5, -2, 3, 2, -2, -5, -2, -9, -5, -2, 3, 7, 3, 2, -2}, 3.0, -1.5},
    {96, 0.15, {0, 4, 7, 12, 11, 7, 4, 7, 9, 5, 0, 5, 4, -99, 0, -99}, 1.0, -8.0},
    {110, 0.45, {-7, -7, -4, -2, -4, -7, -99, -12, -7, -7, -4, -2, 0, -2, -4, -7}, 1.3, -3.5},
    {150, 0.60, {3, 3, 10, 3, 8, 3, 7, 5, 3, 3, 10, 3, 12, 10, 8, 7}, 2.5, -2.0},
    {120, 0.25, {-2, 2, 5, 2, 7, 5, 2, -2, 0, 3, 7, 3, 9, 7, 3, 0}, 1.5, -6.0},
};

// A plucked tone: quick attack, exponential decay, a touch of the octave.
double Note(double frequency, double time, double length, double brightness) {
    if (time < 0 || time >= length) return 0;
    double envelope = std::min(1.0, time / 0.01) * std::exp(-3.5 * time / length);
    double phase = 2 * std::numbers::pi * frequency * time;
    return envelope * (std::sin(phase) + brightness * std::sin(2 * phase)) / (1 + brightness);
}

std::vector<std::int16_t> Render(const Melody& melody) {
    double beat = 60.0 / melody.beatsPerMinute;
    std::size_t total = static_cast<std::size_t>((static_cast<double>(melody.notes.size()) * beat + 0.5) * kSampleRate);
    std::vector<double> mix(total, 0.0);
    for (std::size_t n = 0; n < melody.notes.size(); ++n) {
        if (melody.notes[n] == -99) continue;
        double frequency = 440.0 * std::pow(2.0, melody.notes[n] / 12.0);
        std::size_t start = static_cast<std::size_t>(static_cast<double>(n) * beat * kSampleRate);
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
    // tanh squeezes the loud parts, so more drive is more loudness at one peak.
    const double scale = std::pow(10.0, melody.peakDbfs / 20.0) / std::tanh(melody.drive);
    std::vector<std::int16_t> samples(total);
    for (std::size_t i = 0; i < total; ++i)
        samples[i] = static_cast<std::int16_t>(std::tanh(melody.drive * mix[i] / peak) * scale * 32767);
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

std::vector<std::int16_t> DemoMelody(int index) { return Render(kMelodies[index % 5]); }

bool WriteDemoTrack(const std::string& path, int index, std::string& error) {
    const DemoTrack& track = DemoTracks()[static_cast<std::size_t>(index % 5)];
    std::vector<std::uint8_t> mp3 = EncodeMp3(DemoMelody(index), kDemoSampleRate, kDemoBitRate);
    if (mp3.empty()) {
        error = path + ": LAME could not encode the melody";
        return false;
    }
    if (std::error_code failure = disk::WriteFileAtomically(path, mp3)) {
        error = path + ": cannot write: " + failure.message();
        return false;
    }
    MediaTags tags{
        track.title, track.artist, track.genre, std::to_string(index + 1) + "/" + std::to_string(DemoTracks().size()),
        "",          {},           false};
    tags.pictures.push_back({3, "image/png", DemoCoverPng(track, index)});
    return WriteMediaTags(path, tags, error);
}

std::vector<std::uint8_t> DemoCoverPng(const DemoTrack& track, int index) {
    // Drawn pixel by pixel in integers, so every machine makes the same bytes.
    constexpr int kEdge = 256;
    QImage image(kEdge, kEdge, QImage::Format_RGB888);
    const QColor from(QString::fromStdString(track.colorA));
    const QColor to(QString::fromStdString(track.colorB));
    const int centreX = 120 + 12 * (index - 2);
    const int centreY = 128;
    for (int y = 0; y < kEdge; ++y) {
        auto* row = image.scanLine(y);
        for (int x = 0; x < kEdge; ++x) {
            int along = (x + y) * 255 / (2 * (kEdge - 1));  // 0 at the top left, 255 at the bottom right
            int rgb[3] = {from.red() + (to.red() - from.red()) * along / 255,
                          from.green() + (to.green() - from.green()) * along / 255,
                          from.blue() + (to.blue() - from.blue()) * along / 255};
            int dx = x - centreX;
            int dy = y - centreY;
            int distance2 = dx * dx + dy * dy;
            int light = 0;  // rings of white at 10 % to 30 %
            for (int ring = 0; ring < 5; ++ring) {
                int radius = 110 - ring * 18;
                if (distance2 >= (radius - 3) * (radius - 3) && distance2 <= (radius + 3) * (radius + 3))
                    light = 26 + 13 * ring;
            }
            bool hole = distance2 <= 14 * 14;
            for (int c = 0; c < 3; ++c) {
                int value = hole ? kHoleColor[c] : rgb[c] + (255 - rgb[c]) * light / 255;
                row[3 * x + c] = static_cast<uchar>(value);
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(png.begin(), png.end());
}

}  // namespace tunedock::host
