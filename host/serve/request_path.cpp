#include "host/serve/request_path.h"

#include <optional>

namespace tunedock::host {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; nothing if an escape is broken or a NUL appears, the
// one character no file name can hold. Other control characters are kept: a
// tab or a line feed may be part of a published file's name.
std::optional<std::string> PercentDecode(std::string_view raw) {
    std::string decoded;
    decoded.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            if (i + 2 >= raw.size()) return std::nullopt;
            int high = HexValue(raw[i + 1]);
            int low = HexValue(raw[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (c == '\0') return std::nullopt;
        decoded.push_back(c);
    }
    return decoded;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != prefix[i]) return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// The names by which a client on this machine reaches a server on 127.0.0.1.
constexpr std::string_view kOwnHostNames[] = {"127.0.0.1", "localhost"};

bool IsOwnHost(std::string_view authority, int port) {
    std::size_t colon = authority.rfind(':');
    std::string_view name = authority.substr(0, colon);
    std::string_view given = colon == std::string_view::npos ? "80" : authority.substr(colon + 1);
    if (given != std::to_string(port)) return false;
    for (std::string_view own : kOwnHostNames)
        if (EqualsNoCase(name, own)) return true;
    return false;
}

}  // namespace

std::optional<std::string> TargetPath(std::string_view target, int port) {
    constexpr std::string_view kScheme = "http://";
    if (!StartsWithNoCase(target, kScheme)) return std::string(target);
    std::string_view rest = target.substr(kScheme.size());
    std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // User information ("name@") is not part of a request target's authority.
    if (authority.find('@') != std::string_view::npos || !IsOwnHost(authority, port)) return std::nullopt;
    return slash == std::string_view::npos ? std::string("/") : std::string(rest.substr(slash));
}

RequestPath DecodeRequestPath(std::string_view raw) {
    RequestPath result;
    if (raw.empty() || raw.front() != '/') return result;
    std::optional<std::string> decoded = PercentDecode(raw);
    if (!decoded) return result;
    result.endsWithSlash = decoded->back() == '/';
    std::string_view rest = *decoded;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            result.verdict = PathVerdict::Outside;
            return result;
        }
        if (!result.relative.empty()) result.relative.push_back('/');
        result.relative.append(segment);
    }
    result.verdict = PathVerdict::Inside;
    return result;
}

}  // namespace tunedock::host
