#include "platform/directory_search.h"

#include <algorithm>
#include <filesystem>

#include "platform/text.h"

namespace tunedock {
namespace {

std::size_t LastSeparator(std::u16string_view path) { return path.find_last_of(u"/\\"); }

// Only a leading star is a wildcard: "*.mp3" compares the ending ".mp3" without case, so
// "Song.MP3" fits. Other patterns must equal the whole name.
bool Matches(std::u16string_view name, std::u16string_view wildcard) {
    if (wildcard == u"*" || wildcard == u"*.*") return true;
    if (wildcard.size() < 2 || wildcard[0] != u'*') return EqualsNoCase(name, wildcard);
    std::u16string_view suffix = wildcard.substr(1);
    return name.size() >= suffix.size() && EqualsNoCase(name.substr(name.size() - suffix.size()), suffix);
}

}  // namespace

std::u16string PatternFolder(std::u16string_view pattern) {
    std::size_t separator = LastSeparator(pattern);
    return separator == std::u16string_view::npos ? std::u16string() : std::u16string(pattern.substr(0, separator + 1));
}

std::vector<DirectoryEntry> SearchDirectory(std::u16string_view pattern) {
    std::size_t separator = LastSeparator(pattern);
    if (separator == std::u16string_view::npos) return {};
    std::u16string_view wildcard = pattern.substr(separator + 1);
    // A separator at position 0 means the root, which would otherwise become an empty path.
    std::filesystem::path folder(separator == 0 ? std::string("/") : ToUtf8(pattern.substr(0, separator)));

    std::vector<std::pair<std::string, bool>> found;
    std::error_code failure;
    std::filesystem::directory_iterator walk(folder, failure);
    // A folder that cannot be opened gives an empty list.
    for (; !failure && walk != std::filesystem::directory_iterator(); walk.increment(failure)) {
        std::string name = walk->path().filename().string();
        std::error_code kindFailure;
        bool isDirectory = walk->is_directory(kindFailure);
        if (Matches(FromUtf8(name), wildcard)) found.emplace_back(std::move(name), isDirectory);
    }
    // Directory order is unspecified; sorting the bytes makes it repeatable, with "B" before "a".
    std::sort(found.begin(), found.end());
    std::vector<DirectoryEntry> entries;
    entries.reserve(found.size());
    for (auto& [name, isDirectory] : found) entries.push_back({FromUtf8(name), isDirectory});
    return entries;
}

}  // namespace tunedock
