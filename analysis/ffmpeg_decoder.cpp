// Decoding with FFmpeg's libraries: the file is read through the analysis's
// own descriptor (so a pipe never blocks and hashing and decoding see one
// file), the best audio stream is decoded on the calling thread, and every
// frame is converted to interleaved floats at the stream's rate and layout.
#include <cerrno>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/audio_decoder.h"
#include "analysis/ffmpeg_library.h"
#include "analysis/regular_file.h"

namespace tunedock::analysis {
namespace {

constexpr int kReadBufferBytes = 64 * 1024;

// Only called once the decoder has loaded the libraries.
const FfmpegLibrary& Ff() {
    std::string unused;
    return *LoadFfmpeg(unused);
}
// Damaged packets are passed over, as players do; this many in a row with
// no sound between them and the file has failed.
constexpr int kMostErrorsInARow = 1000;

std::string FfmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (Ff().av_strerror(code, text, sizeof text) != 0) return "decoder error " + std::to_string(code);
    return text;
}

// A layout swresample accepts: channels in no stated order become the default
// layout of as many channels.
AVChannelLayout UsableLayout(const AVChannelLayout& layout) {
    AVChannelLayout usable{};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || Ff().av_channel_layout_check(&layout) == 0)
        Ff().av_channel_layout_default(&usable, layout.nb_channels);
    else
        Ff().av_channel_layout_copy(&usable, &layout);
    return usable;
}

class FfmpegStream final : public AudioStream {
public:
    FfmpegStream() = default;
    ~FfmpegStream() override {
        Ff().swr_free(&m_resampler);
        Ff().av_channel_layout_uninit(&m_layout);
        Ff().av_channel_layout_uninit(&m_resamplerInput);
        Ff().av_frame_free(&m_frame);
        Ff().av_packet_free(&m_packet);
        Ff().avcodec_free_context(&m_codec);
        Ff().avformat_close_input(&m_format);
        if (m_io) Ff().av_freep(&m_io->buffer);
        Ff().avio_context_free(&m_io);
    }
    FfmpegStream(const FfmpegStream&) = delete;
    FfmpegStream& operator=(const FfmpegStream&) = delete;

    bool Open(const std::string& path, std::string& reason);

    int SampleRate() const override { return m_codec->sample_rate; }
    int Channels() const override { return m_layout.nb_channels; }
    double DeclaredSeconds() const override;
    std::span<const float> NextBlock() override;
    const std::string& Failure() const override { return m_failure; }

private:
    static int Read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
    bool OpenCodec(std::string& reason);
    // Asks the demuxer for the stream's next packet and hands it to the codec.
    bool FeedCodec();
    bool Convert();
    bool PrepareResampler();
    // Whether decoding goes on past the codec's error.
    bool PassOver(int code);
    std::span<const float> Fail(const std::string& what, int code) {
        m_failure = what + ": " + FfmpegError(code);
        return {};
    }

    RegularFile m_file;
    std::uint64_t m_position = 0;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_resampler = nullptr;
    AVChannelLayout m_layout{};          // of the blocks handed out
    AVChannelLayout m_resamplerInput{};  // what the resampler was made for
    int m_resamplerFormat = -1;
    int m_resamplerRate = 0;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_stream = -1;
    bool m_draining = false;
    int m_errorsInARow = 0;
    std::vector<float> m_block;
    std::string m_failure;
};

int FfmpegStream::Read(void* opaque, std::uint8_t* buffer, int size) {
    auto* self = static_cast<FfmpegStream*>(opaque);
    long count = self->m_file.ReadAt(self->m_position, {buffer, static_cast<std::size_t>(size)});
    if (count < 0) return AVERROR(errno);
    if (count == 0) return AVERROR_EOF;
    self->m_position += static_cast<std::uint64_t>(count);
    return static_cast<int>(count);
}

std::int64_t FfmpegStream::Seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<FfmpegStream*>(opaque);
    const auto size = static_cast<std::int64_t>(self->m_file.Size());
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = static_cast<std::int64_t>(self->m_position);
            break;
        case SEEK_END:
            base = size;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (offset < -base || offset > std::numeric_limits<std::int64_t>::max() - base) return AVERROR(EINVAL);
    self->m_position = static_cast<std::uint64_t>(base + offset);
    return base + offset;
}

bool FfmpegStream::Open(const std::string& path, std::string& reason) {
    if (!m_file.Open(path, reason)) return false;
    auto* buffer = static_cast<std::uint8_t*>(Ff().av_malloc(kReadBufferBytes));
    if (buffer) m_io = Ff().avio_alloc_context(buffer, kReadBufferBytes, 0, this, &Read, nullptr, &Seek);
    m_format = Ff().avformat_alloc_context();
    if (!m_io || !m_format) {
        if (!m_io) Ff().av_free(buffer);
        reason = FfmpegError(AVERROR(ENOMEM));
        return false;
    }
    m_format->pb = m_io;
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The path only names the file for probing (its extension is a hint).
    if (int code = Ff().avformat_open_input(&m_format, path.c_str(), nullptr, nullptr); code < 0) {
        reason = "not a file the decoder knows: " + FfmpegError(code);
        return false;
    }
    if (int code = Ff().avformat_find_stream_info(m_format, nullptr); code < 0) {
        reason = "no stream found: " + FfmpegError(code);
        return false;
    }
    return OpenCodec(reason);
}

bool FfmpegStream::OpenCodec(std::string& reason) {
    const AVCodec* codec = nullptr;
    m_stream = Ff().av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_stream < 0 || !codec) {
        reason = m_stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its sound" : "no sound in it";
        return false;
    }
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (static_cast<int>(i) != m_stream) m_format->streams[i]->discard = AVDISCARD_ALL;
    m_codec = Ff().avcodec_alloc_context3(codec);
    m_packet = Ff().av_packet_alloc();
    m_frame = Ff().av_frame_alloc();
    if (!m_codec || !m_packet || !m_frame) {
        reason = FfmpegError(AVERROR(ENOMEM));
        return false;
    }
    int code = Ff().avcodec_parameters_to_context(m_codec, m_format->streams[m_stream]->codecpar);
    // One thread per file: the batch already keeps every core busy.
    m_codec->thread_count = 1;
    if (code >= 0) code = Ff().avcodec_open2(m_codec, codec, nullptr);
    if (code < 0) {
        reason = "cannot start its decoder: " + FfmpegError(code);
        return false;
    }
    if (m_codec->sample_rate <= 0 || m_codec->ch_layout.nb_channels <= 0) {
        reason = "no sample rate or channels";
        return false;
    }
    m_layout = UsableLayout(m_codec->ch_layout);
    return true;
}

double FfmpegStream::DeclaredSeconds() const {
    // A length guessed from the first frames' bit rate is no declaration: a
    // variable bit rate file without an index may be far shorter.
    if (m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) return 0;
    if (m_format->duration > 0) return static_cast<double>(m_format->duration) / AV_TIME_BASE;
    const AVStream* stream = m_format->streams[m_stream];
    if (stream->duration > 0) return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return 0;
}

std::span<const float> FfmpegStream::NextBlock() {
    if (!m_failure.empty()) return {};
    for (;;) {
        int code = Ff().avcodec_receive_frame(m_codec, m_frame);
        if (code == AVERROR_EOF) return {};
        if (code == 0) {
            m_errorsInARow = 0;
            if (m_frame->nb_samples <= 0) continue;
            if (!Convert()) return {};
            if (!m_block.empty()) return m_block;
            continue;
        }
        // The codec wants the next packet, or it hit a damaged one.
        const bool goesOn = code == AVERROR(EAGAIN) ? !m_draining && FeedCodec() : PassOver(code);
        if (!goesOn) return {};
    }
}

bool FfmpegStream::FeedCodec() {
    for (;;) {
        int code = Ff().av_read_frame(m_format, m_packet);
        if (code == AVERROR_EOF) {
            m_draining = true;
            Ff().avcodec_send_packet(m_codec, nullptr);
            return true;
        }
        if (code < 0) {
            Fail("cannot read", code);
            return false;
        }
        if (m_packet->stream_index != m_stream) {
            Ff().av_packet_unref(m_packet);
            continue;
        }
        code = Ff().avcodec_send_packet(m_codec, m_packet);
        Ff().av_packet_unref(m_packet);
        if (code >= 0) return true;
        if (!PassOver(code)) return false;
    }
}

bool FfmpegStream::PassOver(int code) {
    if (code != AVERROR(ENOMEM) && ++m_errorsInARow <= kMostErrorsInARow) return true;
    Fail("cannot decode", code);
    return false;
}

bool FfmpegStream::PrepareResampler() {
    if (m_resampler && m_resamplerFormat == m_frame->format && m_resamplerRate == m_frame->sample_rate &&
        Ff().av_channel_layout_compare(&m_resamplerInput, &m_frame->ch_layout) == 0)
        return true;
    Ff().swr_free(&m_resampler);
    Ff().av_channel_layout_uninit(&m_resamplerInput);
    Ff().av_channel_layout_copy(&m_resamplerInput, &m_frame->ch_layout);
    m_resamplerFormat = m_frame->format;
    m_resamplerRate = m_frame->sample_rate;
    AVChannelLayout input = UsableLayout(m_frame->ch_layout);
    int code = Ff().swr_alloc_set_opts2(&m_resampler, &m_layout, AV_SAMPLE_FMT_FLT, m_codec->sample_rate, &input,
                                        static_cast<AVSampleFormat>(m_frame->format), m_frame->sample_rate, 0, nullptr);
    Ff().av_channel_layout_uninit(&input);
    if (code >= 0) code = Ff().swr_init(m_resampler);
    if (code < 0) {
        Ff().swr_free(&m_resampler);
        Fail("cannot convert its samples", code);
        return false;
    }
    return true;
}

bool FfmpegStream::Convert() {
    if (!PrepareResampler()) return false;
    int room = Ff().swr_get_out_samples(m_resampler, m_frame->nb_samples);
    if (room < 0) {
        Fail("cannot convert its samples", room);
        return false;
    }
    const auto channels = static_cast<std::size_t>(m_layout.nb_channels);
    m_block.resize(static_cast<std::size_t>(room) * channels);
    auto* out = reinterpret_cast<std::uint8_t*>(m_block.data());
    int frames = Ff().swr_convert(m_resampler, &out, room, const_cast<const std::uint8_t**>(m_frame->extended_data),
                                  m_frame->nb_samples);
    Ff().av_frame_unref(m_frame);
    if (frames < 0) {
        Fail("cannot convert its samples", frames);
        return false;
    }
    m_block.resize(static_cast<std::size_t>(frames) * channels);
    return true;
}

class Decoder final : public AudioDecoder {
public:
    std::unique_ptr<AudioStream> Open(const std::string& path, std::string& reason) const override {
        if (!LoadFfmpeg(reason)) return nullptr;
        auto stream = std::make_unique<FfmpegStream>();
        if (!stream->Open(path, reason)) return nullptr;
        return stream;
    }
};

}  // namespace

// The libraries' own messages would go to standard error; every failure
// reaches the caller as a reason instead (LoadFfmpeg silences them).
const AudioDecoder& FfmpegDecoder() {
    static const Decoder decoder;
    return decoder;
}

}  // namespace tunedock::analysis
