/*
 * Turns a playlist's track lines into analyses. FindLocalAudio reduces the lines to distinct local
 * files and notes which file each line uses, HearFiles sends those files to the process's memo as
 * one batch, and HearPlaylist spreads the results back over the lines by index. The public calls
 * ask ListensToMusic first, so a player with both features off costs no look at the disk.
 * HearTrack tries the memo for its one file and falls back to the whole playlist only when that
 * file is unknown. Names and map keys are views into the player's track lines, which must stay
 * unchanged meanwhile.
 */
#include "publish/playlist_listening.h"

#include <sys/stat.h>

#include <cerrno>
#include <unordered_map>

#include "analysis/analysis_memo.h"
#include "core/settings_table.h"
#include "platform/path_functions.h"
#include "platform/text.h"
#include "platform/track_line.h"

namespace tunedock::publish {
namespace {

using analysis::FileAnalysis;
using analysis::SharedAnalysis;

// The playlist's distinct local audio files, and for each track the index of
// its file among them (none for a web address or an empty one).
struct LocalAudio {
    // The largest size_t, which no index into paths can reach.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Parallel to names: entry i of both is the same file, here in UTF-8 for the file calls.
    std::vector<std::string> paths;
    std::vector<std::u16string_view> names;  // as the playlist spells them, in its lines
    std::vector<std::size_t> fileOfTrack;
};

std::u16string_view AudioOf(std::u16string_view line) { return FieldAt(line, kTrackUrl); }

bool IsLocalAudio(std::u16string_view audio) { return !audio.empty() && !IsWebAddress(audio); }

// Folders known to be missing, each asked once: a playlist of files that
// are not on this machine costs a look per folder, not one per file.
class MissingFolders {
public:
    // Looks at the folder only: "/music/a/1.mp3" asks for "/music/a". A path with no slash, or
    // with its only slash in front, answers false and goes on to the analysis. The map keeps views
    // of the path, so its text must outlive this object.
    bool Hold(std::u16string_view path) {
        const std::size_t separator = path.rfind(u'/');
        if (separator == std::u16string_view::npos || separator == 0) return false;
        const std::u16string_view folder = path.substr(0, separator);
        // Tracks of one folder mostly follow each other.
        if (folder == m_lastFolder) return m_lastMissing;
        auto [known, added] = m_missing.try_emplace(folder, false);
        if (added) {
            struct stat info {};
            // Only these two errors prove the folder absent. After any other, such as a denied
            // permission, its files stay in the batch.
            known->second = stat(ToUtf8(folder).c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
        }
        m_lastFolder = folder;
        m_lastMissing = known->second;
        return known->second;
    }

private:
    std::unordered_map<std::u16string_view, bool> m_missing;
    std::u16string_view m_lastFolder;
    bool m_lastMissing = false;
};

// Lines naming a.mp3, a web address, b.mp3 and a.mp3 again give two paths and the file indexes 0,
// kNone, 1, 0.
LocalAudio FindLocalAudio(const StringArray& tracks) {
    LocalAudio local;
    local.fileOfTrack.assign(tracks.size(), LocalAudio::kNone);
    std::unordered_map<std::u16string_view, std::size_t> seen;
    MissingFolders missing;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::u16string_view audio = AudioOf(tracks[i]);
        if (!IsLocalAudio(audio) || missing.Hold(audio)) continue;
        // The size before the push is the index the new path is about to get; a repeated file
        // keeps its first index.
        auto [known, added] = seen.try_emplace(audio, local.paths.size());
        if (added) {
            local.paths.push_back(ToUtf8(audio));
            local.names.push_back(audio);
        }
        local.fileOfTrack[i] = known->second;
    }
    return local;
}

// The host's observer, told in the contract's words.
class ObserverBridge : public analysis::AnalysisObserver {
public:
    ObserverBridge(CAnalysisObserver* observer, const LocalAudio& local) : m_observer(observer) {
        if (!observer) return;
        for (std::size_t i = 0; i < local.paths.size(); ++i) m_names.emplace(local.paths[i], local.names[i]);
    }
    void FileFinished(const FileAnalysis& file, std::size_t done, std::size_t total) override {
        // This return must come before the lookup: without an observer m_names was left empty and
        // at() would throw.
        if (!m_observer) return;
        const std::u16string name(m_names.at(file.path));
        const int number = static_cast<int>(done);
        const int count = static_cast<int>(total);
        if (file.outcome == analysis::Outcome::kFailed)
            m_observer->FileNotAnalysed(name.c_str(), FromUtf8(file.failure).c_str(), number, count);
        else
            m_observer->FileAnalysed(name.c_str(), file.outcome == analysis::Outcome::kFromCache, number, count);
    }

private:
    CAnalysisObserver* m_observer;
    std::unordered_map<std::string, std::u16string_view> m_names;
};

// The returned pointer aims at the analysis inside the file's result but shares ownership of the
// whole result, so it stays valid after the batch's vector is gone.
HeardTrack TrackAnalysisOf(const SharedAnalysis& file) {
    if (!file || !file->analysis) return nullptr;
    return HeardTrack(file, &*file->analysis);
}

std::vector<SharedAnalysis> HearFiles(const LocalAudio& local, CAnalysisObserver* observer) {
    if (local.paths.empty()) return {};
    const analysis::AnalysisCache cache(analysis::DefaultCacheFolder());
    analysis::BatchOptions options;
    // The options only point at the cache above, which lives until Analyse has returned.
    if (!cache.Folder().empty()) options.cache = &cache;
    ObserverBridge bridge(observer, local);
    return analysis::ProcessMemo().Analyse(local.paths, options, &bridge);
}

}  // namespace

bool ListensToMusic(const CArdvaneExtension& player) {
    return ShowsWaveformSeekBar(player) || EvenLoudnessTarget(player).has_value();
}

std::vector<HeardTrack> HearPlaylist(const CArdvaneExtension& player, CAnalysisObserver* observer) {
    std::vector<HeardTrack> heard(player.m_arrTracks.size());
    if (!ListensToMusic(player)) return heard;
    const LocalAudio local = FindLocalAudio(player.m_arrTracks);
    const std::vector<SharedAnalysis> files = HearFiles(local, observer);
    // Relies on the batch giving one result per path, in the order of local.paths.
    for (std::size_t i = 0; i < heard.size(); ++i)
        if (local.fileOfTrack[i] != LocalAudio::kNone) heard[i] = TrackAnalysisOf(files[local.fileOfTrack[i]]);
    return heard;
}

HeardTrack HearTrack(const CArdvaneExtension& player, std::size_t index) {
    if (index >= player.m_arrTracks.size() || !ListensToMusic(player)) return nullptr;
    std::u16string_view audio = AudioOf(player.m_arrTracks[index]);
    if (!IsLocalAudio(audio)) return nullptr;
    SharedAnalysis file;
    switch (analysis::ProcessMemo().Find(ToUtf8(audio), file)) {
        case analysis::AnalysisMemo::Lookup::kRemembered:
            return TrackAnalysisOf(file);
        case analysis::AnalysisMemo::Lookup::kNoFile:
            return nullptr;
        case analysis::AnalysisMemo::Lookup::kUnknown:
            break;
    }
    // The index was checked above and HearPlaylist gives one entry per track, so this access is in
    // range.
    return HearPlaylist(player)[index];
}

// Counts files, not tracks: one file on two lines adds one.
int AnalysePlaylist(const CArdvaneExtension& player, CAnalysisObserver* observer) {
    if (!ListensToMusic(player)) return 0;
    int analysed = 0;
    for (const SharedAnalysis& file : HearFiles(FindLocalAudio(player.m_arrTracks), observer))
        if (TrackAnalysisOf(file)) ++analysed;
    return analysed;
}

}  // namespace tunedock::publish
