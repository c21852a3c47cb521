// The path of a request, decoded and checked before it comes near the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tunedock::host {

enum class PathVerdict {
    Inside,   // a path under the site folder
    Bad,      // not a path: no leading slash, a broken escape, a NUL or other control character
    Outside,  // climbs out with ".."
};

struct RequestPath {
    PathVerdict verdict = PathVerdict::Bad;
    std::string relative;  // segments joined by '/', without "." and empty ones; empty for the root
    bool endsWithSlash = false;
};

// raw is the path as it came on the request line, escapes and all.
RequestPath DecodeRequestPath(std::string_view raw);

// The path of a request target as it came on the request line: origin-form
// ("/a") as it is; absolute-form ("http://127.0.0.1:8000/a"), which HTTP/1.1
// servers must take, as its path when it names this server (127.0.0.1 or
// localhost, on its port). Nothing for another host.
std::optional<std::string> TargetPath(std::string_view target, int port);

}  // namespace tunedock::host
