#include "import/audio_files.h"

#include <algorithm>
#include <filesystem>

#include "import/natural_order.h"
#include "platform/media_types.h"
#include "platform/text.h"

namespace tunedock::import {
namespace {

namespace fs = std::filesystem;

bool NaturallyBefore(const fs::path& a, const fs::path& b) {
    return CompareNatural(FromUtf8(a.filename().string()), FromUtf8(b.filename().string())) < 0;
}

void AddFolder(const fs::path& folder, bool recursive, std::vector<std::string>& audio) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code failure;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        std::error_code kind;
        if (it->is_directory(kind)) {
            folders.push_back(it->path());
        } else if (HasAudioExtension(it->path().filename().string())) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(), NaturallyBefore);
    for (const fs::path& file : files) audio.push_back(file.string());
    if (!recursive) return;
    std::sort(folders.begin(), folders.end(), NaturallyBefore);
    // Links to folders are not followed: a link back up would never end.
    for (const fs::path& sub : folders)
        if (!fs::is_symlink(sub, failure)) AddFolder(sub, recursive, audio);
}

}  // namespace

bool HasAudioExtension(std::string_view path) {
    const MediaType* type = FindMediaType(path);
    return type && type->kind == MediaKind::kAudio;
}

FoundFiles FindAudioFiles(const std::vector<std::string>& paths, bool recursive) {
    FoundFiles found;
    for (const std::string& path : paths) {
        std::error_code failure;
        fs::file_status status = fs::status(path, failure);
        if (fs::is_directory(status)) {
            AddFolder(path, recursive, found.audio);
        } else if (!fs::exists(status)) {
            found.missing.push_back(path);
        } else if (HasAudioExtension(path)) {
            found.audio.push_back(path);
        }
    }
    return found;
}

}  // namespace tunedock::import
