/*
 * Percent-encodes a path by walking it in alternating runs of kept and escaped characters. The
 * two-argument form allocates nothing when the first kept run covers the whole path; the other
 * form wraps it and returns a string of its own.
 */
#include "platform/url_path.h"

#include "platform/text.h"

namespace tunedock {
namespace {

// "%" is not among these, so a name such as "50%" becomes "50%25" and is not taken for an escape.
constexpr std::u16string_view kKeptPunctuation = u"-._~!$&'()*+,;=/";

bool IsKept(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           kKeptPunctuation.find(c) != std::u16string_view::npos;
}

void AppendEscapedBytes(std::u16string& out, std::u16string_view characters) {
    static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    for (char byte : ToUtf8(characters)) {
        // Made unsigned before the shift, since a negative char would index outside the digits.
        // The byte C3 becomes "%C3".
        const auto value = static_cast<unsigned char>(byte);
        out += u'%';
        out += kHexDigits[value >> 4];
        out += kHexDigits[value & 0xF];
    }
}

std::size_t KeptRunEnd(std::u16string_view path, std::size_t at) {
    while (at < path.size() && IsKept(path[at])) ++at;
    return at;
}

}  // namespace

std::u16string_view EncodeUrlPath(std::u16string_view path, std::u16string& storage) {
    std::size_t at = KeptRunEnd(path, 0);
    // The result views path here and storage otherwise, so both must outlive it.
    if (at == path.size()) return path;
    storage.assign(path.substr(0, at));
    while (at < path.size()) {
        std::size_t escapedEnd = at;
        while (escapedEnd < path.size() && !IsKept(path[escapedEnd])) ++escapedEnd;
        // A whole run at once, so that a surrogate pair becomes its one code point.
        AppendEscapedBytes(storage, path.substr(at, escapedEnd - at));
        at = KeptRunEnd(path, escapedEnd);
        storage.append(path.substr(escapedEnd, at - escapedEnd));
    }
    return storage;
}

std::u16string EncodeUrlPath(std::u16string_view path) {
    std::u16string storage;
    return std::u16string(EncodeUrlPath(path, storage));
}

}  // namespace tunedock
