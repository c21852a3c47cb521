#include "import/audio_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "import/natural_order.h"
#include "import/opened_file.h"
#include "platform/media_types.h"
#include "platform/text.h"

namespace tunedock::import {
namespace {

namespace fs = std::filesystem;

bool NaturallyBefore(const fs::path& a, const fs::path& b) {
    return CompareNatural(FromUtf8(a.filename().string()), FromUtf8(b.filename().string())) < 0;
}

class FolderWalk {
public:
    FolderWalk(bool recursive, FoundFiles& found) : m_recursive(recursive), m_found(found) {}

    // False when the folder could not be read; the failure says which and why.
    bool Add(const fs::path& folder) {
        std::vector<fs::path> files;
        std::vector<fs::path> folders;
        if (!List(folder, files, folders)) return false;
        std::sort(files.begin(), files.end(), NaturallyBefore);
        for (const fs::path& file : files) m_found.audio.push_back(file.string());
        if (!m_recursive) return true;
        std::sort(folders.begin(), folders.end(), NaturallyBefore);
        for (const fs::path& sub : folders) {
            std::error_code failure;
            // Links to folders are not followed: a link back up would never end.
            if (fs::is_symlink(sub, failure)) continue;
            if (!IsUtf8(sub.filename().string())) {
                m_found.skipped.push_back({sub.string(), "its name is not valid UTF-8"});
                continue;
            }
            if (!Add(sub)) return false;
        }
        return true;
    }

private:
    bool List(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
        std::error_code failure;
        for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
            std::error_code kind;
            if (it->is_directory(kind)) {
                folders.push_back(it->path());
            } else if (HasAudioExtension(it->path().filename().string())) {
                files.push_back(it->path());
            }
        }
        if (!failure) return true;
        // A folder gone since it was listed, or one no path can name, holds nothing to import.
        if (failure.value() == ENOENT || failure.value() == ENAMETOOLONG) {
            m_found.skipped.push_back({folder.string(), ReasonForError(failure.value())});
            return true;
        }
        m_found.failure = folder.string() + ": cannot read the folder: " + failure.message();
        return false;
    }

    bool m_recursive;
    FoundFiles& m_found;
};

}  // namespace

bool HasAudioExtension(std::string_view path) {
    const MediaType* type = FindMediaType(path);
    return type && type->kind == MediaKind::kAudio;
}

bool IsUtf8(std::string_view name) { return ToUtf8(FromUtf8(name)) == name; }

FoundFiles FindAudioFiles(const std::vector<std::string>& paths, bool recursive) {
    FoundFiles found;
    FolderWalk walk(recursive, found);
    for (const std::string& path : paths) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            if (!walk.Add(path)) return found;
            continue;
        }
        const int error = errno;
        // A link to nothing or round a loop is still a file named like audio:
        // opening it tells what is wrong.
        if (::lstat(path.c_str(), &info) == 0) {
            if (HasAudioExtension(path)) found.audio.push_back(path);
            continue;
        }
        found.skipped.push_back({path, error == ENOENT ? "no such file or folder" : ReasonForError(error)});
    }
    return found;
}

}  // namespace tunedock::import
