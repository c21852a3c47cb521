/*
 * Opens FFmpeg's four shared libraries with dlopen and fills a table of function pointers from
 * them. The work runs once, and its outcome, good or bad, stays for the life of the process. The
 * libraries are opened before the names in the header's list are looked up; the first failing step
 * leaves its text in the failure string, and an empty string there counts as success.
 */
#include "analysis/ffmpeg_library.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
}

namespace tunedock::analysis {
namespace {

// The libraries by their run-time names, which carry the major version.
struct Libraries {
    void* avutil = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
    void* swresample = nullptr;
};

bool Open(void*& handle, const char* name, std::string& reason) {
    // Never closed: the process keeps them, as it would a linked library.
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) reason = std::string("FFmpeg's libraries cannot be loaded: ") + dlerror();
    return handle != nullptr;
}

template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& reason) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) reason = std::string("FFmpeg's libraries lack ") + name;
    return function != nullptr;
}

struct Loaded {
    FfmpegLibrary library;
    std::string failure;  // empty when loaded
};

Loaded Load() {
    Loaded loaded;
    Libraries handles;
    std::string& reason = loaded.failure;
    // avutil comes first because the other three depend on it. The file name is joined at compile
    // time: a major version of 58 gives libavutil.so.58.
    if (!Open(handles.avutil, "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), reason) ||
        !Open(handles.swresample, "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR), reason) ||
        !Open(handles.avcodec, "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), reason) ||
        !Open(handles.avformat, "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), reason))
        return loaded;
    bool found = true;
// Once a lookup fails the rest are skipped, so the reason keeps the first missing name.
#define TUNEDOCK_FFMPEG_FIND(holder, name) found = found && Find(handles.holder, #name, loaded.library.name, reason);
    TUNEDOCK_FFMPEG_FUNCTIONS(TUNEDOCK_FFMPEG_FIND)
#undef TUNEDOCK_FFMPEG_FIND
    if (found) loaded.library.av_log_set_level(AV_LOG_QUIET);
    return loaded;
}

}  // namespace

const FfmpegLibrary* LoadFfmpeg(std::string& reason) {
    // A failure is kept too: later calls get the same reason and nothing is tried again.
    static const Loaded loaded = Load();
    if (!loaded.failure.empty()) {
        reason = loaded.failure;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace tunedock::analysis
