/*
 * Tells web addresses from local paths, takes and checks file names, and creates folder chains,
 * converting to UTF-8 only for the file system.
 */
#include "publish/path_functions.h"

#include "platform/file_system.h"
#include "platform/text.h"

namespace tunedock {
namespace {

constexpr std::u16string_view kWebSchemes[] = {u"http:", u"https:"};

bool ContainsNoCase(std::u16string_view text, std::u16string_view part) {
    // Adding to start, instead of subtracting from the text's size, keeps the unsigned bound from
    // wrapping when part is the longer.
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start)
        if (EqualsNoCase(text.substr(start, part.size()), part)) return true;
    return false;
}

}  // namespace

bool IsWebAddress(std::u16string_view text) {
    for (std::u16string_view scheme : kWebSchemes)
        if (ContainsNoCase(text, scheme)) return true;
    return false;
}

// The result is a view into path; a trailing separator gives an empty name, which IsPlainFileName
// rejects.
std::u16string_view ExtractFileName(std::u16string_view path) {
    std::size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

bool IsPlainFileName(std::u16string_view name) { return !name.empty() && name != u"." && name != u".."; }

// For "a/b/c" this creates "a", "a/b", then the whole path; only the last answer decides the
// result.
bool CreateFolderPath(std::u16string_view path) {
    // A separator at index 0 begins an absolute path; there is no folder before it.
    for (std::size_t separator = path.find(kPathSeparator, 1); separator != std::u16string_view::npos;
         separator = path.find(kPathSeparator, separator + 1))
        Files().CreateFolder(ToUtf8(path.substr(0, separator)));
    return !Files().CreateFolder(ToUtf8(path));
}

}  // namespace tunedock
