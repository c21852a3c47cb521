// Publishing's files: every local audio and cover file of the playlist is
// copied to the folder its type names, and the player script is written
// beside the page. A file that cannot be written does not stop the others;
// the answer is 1 only when every file arrived whole.
#include <tunedock/extension.h>

#include <map>
#include <set>

#include <sys/stat.h>

#include "core/sub_folders.h"
#include "platform/file_system.h"
#include "platform/path_functions.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "publish/player_publish.h"
#include "publish/player_script.h"
#include "publish/resource_file.h"

namespace {

using tunedock::ToUtf8;

// One publish: the folders it made, what it wrote, whether anything failed.
class Publication {
public:
    Publication(CArdvaneExtension& player, std::u16string pageFolder, CCopyFilesObserver* observer)
        : m_player(player), m_pageFolder(std::move(pageFolder)), m_observer(observer) {}

    // Into the publish root (or the page folder), into the sub-folder its
    // type names, under its own name.
    void CopyMedia(const std::u16string& file) {
        std::u16string root = tunedock::core::PublishRoot(m_player, m_pageFolder.c_str());
        std::u16string folder = root + tunedock::core::PlayerSubFolder(m_player, file.c_str());
        std::error_code folderError = EnsureFolder(folder);
        if (file.empty()) return;
        std::u16string_view name = tunedock::ExtractFileName(file);
        // An empty name, "." or ".." would name the target folder or one above it.
        if (!tunedock::IsPlainFileName(name)) return Failed(file, folder, tunedock::disk::NotARegularFile());
        std::u16string target = folder;
        if (!target.empty() && target.back() != tunedock::kPathSeparator) target += tunedock::kPathSeparator;
        target += name;
        if (folderError) return Failed(file, target, folderError);
        std::uint64_t bytes = 0;
        std::error_code failure = tunedock::Files().CopyFileReplacing(ToUtf8(file), ToUtf8(target), &bytes);
        if (failure) return Failed(file, target, failure);
        m_synced.insert(folder);
        if (m_observer) m_observer->FileWritten(file.c_str(), target.c_str(), bytes);
    }

    // Beside the page, never under the root of the media.
    void WriteScript() {
        std::u16string sub = tunedock::core::PlayerSubFolder(m_player, tunedock::kScriptRuleProbe);
        std::u16string folder = m_pageFolder + (sub.empty() ? u"" : sub + tunedock::kPathSeparator);
        std::error_code folderError = EnsureFolder(m_pageFolder + sub);
        tunedock::ResourceWrite script = tunedock::WriteResource(
            tunedock::kPlayerScriptFileName, tunedock::FromAscii(tunedock::kScriptResource), folder);
        if (script.path.empty()) return;
        std::u16string name(tunedock::kPlayerScriptFileName);
        if (script.error) return Failed(name, script.path, folderError ? folderError : script.error);
        m_synced.insert(folder);
        if (m_observer) m_observer->FileWritten(name.c_str(), script.path.c_str(), script.bytes);
    }

    // One sync per file system written to, instead of one per file.
    void Sync() {
        std::set<dev_t> devices;
        for (const std::u16string& folder : m_synced) {
            std::string path = ToUtf8(folder.empty() ? u"." : folder);
            struct stat info {};
            if (stat(path.c_str(), &info) == 0 && !devices.insert(info.st_dev).second) continue;
            if (std::error_code failure = tunedock::Files().SyncFileSystemOf(path)) Failed(folder, folder, failure);
        }
    }

    bool AllWritten() const { return !m_failed; }

private:
    // Each level of the path is created once per publish; the answer for the
    // whole path is kept for every file that goes there.
    std::error_code EnsureFolder(const std::u16string& path) {
        auto known = m_folders.find(path);
        if (known != m_folders.end()) return known->second;
        // A separator at index 0 begins an absolute path; there is no folder before it.
        for (std::size_t separator = path.find(tunedock::kPathSeparator, 1); separator != std::u16string::npos;
             separator = path.find(tunedock::kPathSeparator, separator + 1))
            if (m_levels.insert(path.substr(0, separator)).second)
                tunedock::Files().CreateFolder(ToUtf8(path.substr(0, separator)));
        std::u16string whole = path;
        while (whole.size() > 1 && whole.back() == tunedock::kPathSeparator) whole.pop_back();
        std::error_code failure;
        if (!whole.empty() && m_levels.insert(whole).second) failure = tunedock::Files().CreateFolder(ToUtf8(whole));
        if (failure == std::errc::file_exists) failure.clear();
        return m_folders[path] = failure;
    }

    void Failed(const std::u16string& name, const std::u16string& target, std::error_code failure) {
        m_failed = true;
        if (m_observer)
            m_observer->FileFailed(name.c_str(), target.c_str(), tunedock::FromUtf8(failure.message()).c_str());
    }

    CArdvaneExtension& m_player;
    std::u16string m_pageFolder;
    CCopyFilesObserver* m_observer;
    std::map<std::u16string, std::error_code> m_folders;
    std::set<std::u16string> m_levels;
    std::set<std::u16string> m_synced;
    bool m_failed = false;
};

}  // namespace

int tunedock::publish::CopyPlayerFiles(CArdvaneExtension& player, const char16_t* folder,
                                       CCopyFilesObserver* observer) {
    Publication publication(player, std::u16string(tunedock::ArgText(folder)), observer);
    for (const std::u16string& line : player.m_arrTracks) {
        std::u16string audio(tunedock::FieldAt(line, tunedock::kTrackUrl));
        std::u16string cover(tunedock::FieldAt(line, tunedock::kTrackCover));
        if (!tunedock::IsWebAddress(audio)) publication.CopyMedia(audio);
        if (!cover.empty() && !tunedock::IsWebAddress(cover)) publication.CopyMedia(cover);
    }
    publication.WriteScript();
    publication.Sync();
    return publication.AllWritten() ? 1 : 0;
}
