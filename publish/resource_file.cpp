#include "publish/resource_file.h"

#include <string>

#include "platform/file_system.h"
#include "platform/path_functions.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// The folder without its trailing separators, one separator, the name. An
// empty folder is the current one, not the file system's root.
std::u16string ResourceTarget(std::u16string_view folder, std::u16string_view name) {
    if (folder.empty()) return std::u16string(name);
    std::size_t kept = folder.find_last_not_of(kPathSeparator);
    std::u16string path(folder.substr(0, kept == std::u16string_view::npos ? 0 : kept + 1));
    path += kPathSeparator;
    path += name;
    return path;
}

}  // namespace

ResourceWrite WriteResource(std::u16string_view name, std::u16string_view type, std::u16string_view folder) {
    ResourceWrite result;
    std::optional<ResourceBytes> bytes = FindModuleResource(ToUtf8(type), ToUtf8(name));
    if (!bytes) return result;
    // The folder keeps its case: on a file system that tells case apart a
    // lower-cased folder would be another folder.
    result.path = ResourceTarget(folder, ToLowerAscii(name));
    result.error = disk::WriteFileReplacing(ToUtf8(result.path), *bytes);
    if (!result.error) result.bytes = bytes->size();
    return result;
}

int WriteResourceFile(std::u16string_view name, std::u16string_view type, std::u16string_view folder) {
    return WriteResource(name, type, folder).error ? 0 : 1;
}

}  // namespace tunedock
