/*
 * Tells web addresses from paths, cuts out file names and makes folder chains. Folders are made
 * through disk::CreateFolder, so a replaced file system sees these calls too.
 */
#include "platform/path_functions.h"

#include "platform/file_system.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// Scheme names without their colon.
constexpr std::u16string_view kWebSchemes[] = {u"http", u"https"};

// In "see https:" the colon is at 9, so the five characters from 4 are compared. The size check
// keeps the subtraction from wrapping.
bool SchemeEndsAt(std::u16string_view text, std::size_t colon) {
    for (std::u16string_view scheme : kWebSchemes)
        if (colon >= scheme.size() && EqualsNoCase(text.substr(colon - scheme.size(), scheme.size()), scheme))
            return true;
    return false;
}

}  // namespace

bool IsWebAddress(std::u16string_view text) {
    for (std::size_t colon = text.find(u':'); colon != std::u16string_view::npos; colon = text.find(u':', colon + 1))
        if (SchemeEndsAt(text, colon)) return true;
    return false;
}

std::u16string_view ExtractFileName(std::u16string_view path) {
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] != u'/' && path[start - 1] != u'\\') --start;
    // Empty when the path ends in a separator.
    return path.substr(start);
}

bool IsPlainFileName(std::u16string_view name) { return !name.empty() && name != u"." && name != u".."; }

bool CreateFolderPath(std::u16string_view path) {
    // A separator at index 0 begins an absolute path; there is no folder before it.
    for (std::size_t separator = path.find(kPathSeparator, 1); separator != std::u16string_view::npos;
         separator = path.find(kPathSeparator, separator + 1))
        disk::CreateFolder(ToUtf8(path.substr(0, separator)));
    // For "a/b/c", "a" and "a/b" came first, their errors ignored. An existing last folder is an
    // error as well, so the answer is then false.
    return !disk::CreateFolder(ToUtf8(path));
}

}  // namespace tunedock
