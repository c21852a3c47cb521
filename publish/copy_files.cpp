// Publishing's files: every local audio and cover file of the playlist is
// copied (once, however many tracks name it) to the folder its type names,
// each analysed audio file's peaks go beside its copy while the waveform is
// on, and the player script is written beside the page. Every file first arrives
// whole under a temporary name beside its target; only when all have arrived
// (and are on the disk) do they replace the old ones, so a publish that fails
// replaces no file. A file that cannot be written does not stop the others
// from being tried; the answer is 1 only when every file was put in place.
#include <tunedock/extension.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/peaks_file.h"
#include "core/settings_table.h"
#include "core/sub_folders.h"
#include "platform/file_system.h"
#include "platform/path_functions.h"
#include "platform/regular_file.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "publish/player_publish.h"
#include "publish/player_script.h"
#include "publish/playlist_listening.h"

namespace {

using tunedock::ToUtf8;
using tunedock::disk::StagedFile;

// The folder without its trailing separators, one separator, the name. An
// empty folder is the current one, not the file system's root.
std::u16string PathIn(std::u16string_view folder, std::u16string_view name) {
    std::size_t kept = folder.find_last_not_of(tunedock::kPathSeparator);
    if (folder.empty()) return std::u16string(name);
    std::u16string path(folder.substr(0, kept == std::u16string_view::npos ? 0 : kept + 1));
    path += tunedock::kPathSeparator;
    path += name;
    return path;
}

// Whether the regular file at path holds exactly these bytes (a republish
// finds most of its peaks files as it left them). Never waits on a pipe.
bool HoldsBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    const tunedock::FileToRead file = tunedock::FileToRead::Open(path);
    if (!file.IsRegular() || file.Size() != bytes.size()) return false;
    std::vector<std::uint8_t> held(bytes.size());
    return pread(file.Descriptor(), held.data(), held.size(), 0) == static_cast<ssize_t>(held.size()) &&
           std::equal(held.begin(), held.end(), bytes.begin());
}

// One publish: the folders it made, the files waiting to be put in place,
// whether anything failed.
class Publication {
public:
    struct Placed {
        std::u16string target;
        std::u16string folder;
    };

    Publication(CArdvaneExtension& player, std::u16string pageFolder, CCopyFilesObserver* observer)
        : m_player(player), m_pageFolder(std::move(pageFolder)), m_observer(observer) {}
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;
    // Whatever was not put in place leaves nothing behind.
    ~Publication() {
        for (auto& [target, pending] : m_pending) tunedock::disk::Discard(pending.staged);
    }

    // Into the publish root (or the page folder), into the sub-folder its
    // type names, under its own name; once however many tracks name it.
    // Where it goes when this call tried it, whether or not it arrived, so
    // that what goes beside it is tried (and told) too.
    std::optional<Placed> StageMedia(const std::u16string& file) {
        std::u16string root = tunedock::core::PublishRoot(m_player, m_pageFolder.c_str());
        std::u16string folder = root + tunedock::core::PlayerSubFolder(m_player, file.c_str());
        std::error_code folderError = EnsureFolder(folder);
        if (file.empty()) return std::nullopt;
        std::u16string_view name = tunedock::ExtractFileName(file);
        // An empty name, "." or ".." would name the target folder or one above it.
        if (!tunedock::IsPlainFileName(name)) {
            Failed(file, folder, tunedock::disk::NotARegularFile());
            return std::nullopt;
        }
        std::u16string target = folder;
        if (!target.empty() && target.back() != tunedock::kPathSeparator) target += tunedock::kPathSeparator;
        target += name;
        if (!m_copied.insert({file, target}).second) return std::nullopt;
        StagedFile staged;
        std::error_code failure =
            folderError ? folderError : tunedock::disk::StageCopy(ToUtf8(file), ToUtf8(target), staged);
        if (failure)
            Failed(file, target, failure);
        else
            Arrived(file, target, folder, staged);
        return Placed{target, folder};
    }

    // The waveform's peaks beside the media file staged at mediaTarget,
    // whatever the rules say of their own type: the page finds them there.
    void StagePeaks(const std::u16string& file, const Placed& media, const tunedock::analysis::TrackAnalysis& heard) {
        const std::u16string suffix = tunedock::FromUtf8(tunedock::analysis::kPeaksFileSuffix);
        const std::u16string name = file + suffix;
        const std::u16string target = media.target + suffix;
        const std::vector<std::uint8_t> bytes = tunedock::analysis::PeaksFileBytes(heard);
        const std::string path = ToUtf8(target);
        // Like a copy over the same bytes, the same peaks need no temporary.
        StagedFile staged{"", path, bytes.size()};
        if (!HoldsBytes(path, bytes)) {
            if (std::error_code failure = tunedock::disk::StageBytes(path, bytes, staged))
                return Failed(name, target, failure);
        }
        Arrived(name, target, media.folder, staged);
    }

    // Beside the page, never under the root of the media.
    void StageScript() {
        std::optional<tunedock::ResourceBytes> bytes =
            tunedock::FindModuleResource(tunedock::kScriptResource, ToUtf8(tunedock::kPlayerScriptFileName));
        if (!bytes) return;
        std::u16string sub = tunedock::core::PlayerSubFolder(m_player, tunedock::kScriptRuleProbe);
        std::u16string folder = m_pageFolder + (sub.empty() ? u"" : sub + tunedock::kPathSeparator);
        std::error_code folderError = EnsureFolder(m_pageFolder + sub);
        // The folder keeps its case: on a file system that tells case apart a
        // lower-cased folder would be another folder.
        std::u16string target = PathIn(folder, tunedock::ToLowerAscii(tunedock::kPlayerScriptFileName));
        std::u16string name(tunedock::kPlayerScriptFileName);
        StagedFile staged;
        std::error_code failure = tunedock::disk::StageBytes(ToUtf8(target), *bytes, staged);
        if (failure) return Failed(name, target, folderError ? folderError : failure);
        Arrived(name, target, folder, staged);
    }

    // The files that arrived, on the disk first. When every one arrived whole
    // each takes its name; otherwise only where no old file has it, so the
    // old files all stay.
    void PutInPlace() {
        Sync();
        const auto placement =
            m_failed ? tunedock::disk::Placement::kOnlyIfAbsent : tunedock::disk::Placement::kReplacing;
        for (auto& [target, pending] : m_pending) {
            std::error_code failure = tunedock::disk::PutInPlace(pending.staged, placement);
            if (failure && failure != std::errc::file_exists) Failed(pending.name, target, failure);
        }
    }

    bool AllWritten() const { return !m_failed; }

private:
    struct Pending {
        std::u16string name;
        StagedFile staged;
    };

    // A later file for the same target replaces an earlier one, as a second
    // copy over it would.
    void Arrived(const std::u16string& name, const std::u16string& target, const std::u16string& folder,
                 StagedFile& staged) {
        Pending& pending = m_pending[target];
        tunedock::disk::Discard(pending.staged);
        pending = {name, std::move(staged)};
        m_synced.insert(folder);
        if (m_observer) m_observer->FileWritten(name.c_str(), target.c_str(), pending.staged.bytes);
    }

    // One sync per file system written to, instead of one per file.
    void Sync() {
        std::set<dev_t> devices;
        for (const std::u16string& folder : m_synced) {
            std::string path = ToUtf8(folder.empty() ? u"." : folder);
            struct stat info {};
            if (stat(path.c_str(), &info) == 0 && !devices.insert(info.st_dev).second) continue;
            if (std::error_code failure = tunedock::disk::SyncFileSystemOf(path)) Failed(folder, folder, failure);
        }
    }

    // Each level of the path is created once per publish; the answer for the
    // whole path is kept for every file that goes there.
    std::error_code EnsureFolder(const std::u16string& path) {
        auto known = m_folders.find(path);
        if (known != m_folders.end()) return known->second;
        // A separator at index 0 begins an absolute path; there is no folder before it.
        for (std::size_t separator = path.find(tunedock::kPathSeparator, 1); separator != std::u16string::npos;
             separator = path.find(tunedock::kPathSeparator, separator + 1))
            if (m_levels.insert(path.substr(0, separator)).second)
                tunedock::disk::CreateFolder(ToUtf8(path.substr(0, separator)));
        std::u16string whole = path;
        while (whole.size() > 1 && whole.back() == tunedock::kPathSeparator) whole.pop_back();
        std::error_code failure;
        if (!whole.empty() && m_levels.insert(whole).second) failure = tunedock::disk::CreateFolder(ToUtf8(whole));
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
    std::set<std::pair<std::u16string, std::u16string>> m_copied;  // source as named, target
    std::map<std::u16string, Pending> m_pending;                   // by target
    bool m_failed = false;
};

}  // namespace

int tunedock::publish::CopyPlayerFiles(CArdvaneExtension& player, const char16_t* folder,
                                       CCopyFilesObserver* observer) {
    Publication publication(player, std::u16string(tunedock::ArgText(folder)), observer);
    const std::vector<tunedock::publish::HeardTrack> heard = tunedock::ShowsWaveformSeekBar(player)
                                                                 ? tunedock::publish::HearPlaylist(player)
                                                                 : std::vector<tunedock::publish::HeardTrack>();
    for (std::size_t i = 0; i < player.m_arrTracks.size(); ++i) {
        const std::u16string& line = player.m_arrTracks[i];
        std::u16string audio(tunedock::FieldAt(line, tunedock::kTrackUrl));
        std::u16string cover(tunedock::FieldAt(line, tunedock::kTrackCover));
        if (!tunedock::IsWebAddress(audio)) {
            std::optional<Publication::Placed> media = publication.StageMedia(audio);
            if (media && i < heard.size() && heard[i]) publication.StagePeaks(audio, *media, *heard[i]);
        }
        if (!cover.empty() && !tunedock::IsWebAddress(cover)) publication.StageMedia(cover);
    }
    publication.StageScript();
    publication.PutInPlace();
    return publication.AllWritten() ? 1 : 0;
}
