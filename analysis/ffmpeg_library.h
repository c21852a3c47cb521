// FFmpeg's libraries, loaded the first time a file is to be decoded instead
// of with the module: loading them takes a host tens of milliseconds, which
// a host that only shows, edits or publishes from the cache never pays.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <string>

namespace tunedock::analysis {

// Every FFmpeg function the decoder calls, with the library that holds it.
#define TUNEDOCK_FFMPEG_FUNCTIONS(X)          \
    X(avutil, av_channel_layout_check)        \
    X(avutil, av_channel_layout_compare)      \
    X(avutil, av_channel_layout_copy)         \
    X(avutil, av_channel_layout_default)      \
    X(avutil, av_channel_layout_uninit)       \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(avutil, av_free)                        \
    X(avutil, av_freep)                       \
    X(avutil, av_log_set_level)               \
    X(avutil, av_malloc)                      \
    X(avutil, av_strerror)                    \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avformat, av_find_best_stream)          \
    X(avformat, av_read_frame)                \
    X(avformat, avformat_alloc_context)       \
    X(avformat, avformat_close_input)         \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, avformat_open_input)          \
    X(avformat, avio_alloc_context)           \
    X(avformat, avio_context_free)            \
    X(swresample, swr_alloc_set_opts2)        \
    X(swresample, swr_convert)                \
    X(swresample, swr_free)                   \
    X(swresample, swr_get_out_samples)        \
    X(swresample, swr_init)

struct FfmpegLibrary {
// The name declares a member: it cannot stand in parentheses.
#define TUNEDOCK_FFMPEG_POINTER(holder, name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    TUNEDOCK_FFMPEG_FUNCTIONS(TUNEDOCK_FFMPEG_POINTER)
#undef TUNEDOCK_FFMPEG_POINTER
};

// The libraries of the major versions this was built against, loaded once
// (with their messages to standard error silenced); null and the reason
// when one of them or one of its functions is not there.
const FfmpegLibrary* LoadFfmpeg(std::string& reason);

}  // namespace tunedock::analysis
