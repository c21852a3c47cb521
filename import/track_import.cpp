/*
 * Turns files and folders into sorted track lines. PlanImport hands the work to a Planner: Run
 * finds the audio files, sends each through ReadOne and sorts what comes back, while Problem
 * decides whether a file is taken and Skip records the refused ones. Lines, skipped files and
 * covers gather in one ImportPlan, which Run moves out, so a Planner serves a single run.
 * KeepCovers comes afterwards, on the finished plan.
 */
#include "import/track_import.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "import/audio_files.h"
#include "import/audio_start.h"
#include "import/folder_cover.h"
#include "import/natural_order.h"
#include "platform/text.h"
#include "platform/track_line.h"

namespace tunedock::import {
namespace {

namespace fs = std::filesystem;

struct ReadTrack {
    std::size_t group;  // files of one folder stay together, folders in the order found
    std::uint64_t disc;
    std::uint64_t track;
    std::u16string fileName;
    std::u16string line;
};

// The first key that differs decides: folder, disc, track, then file name. A file without a track
// number holds kNoNumber, the largest value, and so comes after the numbered ones of its disc.
bool PlaysBefore(const ReadTrack& a, const ReadTrack& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.disc != b.disc) return a.disc < b.disc;
    if (a.track != b.track) return a.track < b.track;
    return CompareNatural(a.fileName, b.fileName) < 0;
}

// A disc tag is often left out on a single disc: no tag is disc 1.
std::uint64_t DiscNumber(std::u16string_view tag) {
    std::uint64_t disc = LeadingNumber(tag);
    return disc == kNoNumber ? 1 : disc;
}

std::u16string CoverField(const std::string& cover) {
    std::u16string text = FromUtf8(cover);
    // A cover path that would split the line is left out rather than broken.
    return text.find(kFieldSeparator) == std::u16string::npos ? text : std::u16string();
}

class Planner {
public:
    Planner(const ImportOptions& options, const TagReader& reader, ImportListener* listener)
        : m_plan(options.coversFolder, options.coverWriting), m_reader(reader), m_listener(listener) {}

    ImportPlan Run(const std::vector<std::string>& paths, bool recursive) {
        FoundFiles found = FindAudioFiles(paths, recursive);
        // Returns before a file is read or a skip is told, so a failed plan holds neither lines
        // nor skipped files.
        if (!found.failure.empty()) {
            m_plan.failure = std::move(found.failure);
            return std::move(m_plan);
        }
        for (SkippedFile& file : found.skipped) Skip(file.path, std::move(file.reason));
        const int total = static_cast<int>(found.audio.size());
        // A cover that cannot be written ends the import: it could not be kept.
        for (int i = 0; i < total && !m_plan.covers.Failure(); ++i) {
            const std::string& path = found.audio[static_cast<std::size_t>(i)];
            // Told before the file is read, so a file that is then skipped has its number too and
            // the count still reaches total.
            if (m_listener) m_listener->Progress(path, i + 1, total);
            ReadOne(path);
        }
        // Stable, so tracks equal in every key keep the order in which they were found.
        std::stable_sort(m_tracks.begin(), m_tracks.end(), PlaysBefore);
        for (ReadTrack& track : m_tracks) m_plan.lines.push_back(std::move(track.line));
        return std::move(m_plan);
    }

private:
    void Skip(const std::string& path, std::string reason) {
        SkippedFile file{path, std::move(reason)};
        // The listener hears of the file before the record is moved into the plan, which leaves it
        // empty.
        if (m_listener) m_listener->Skipped(file);
        m_plan.skipped.push_back(std::move(file));
    }

    // The size is taken before the insertion, so new folders get 0, 1, 2 and so on; for a known
    // folder emplace changes nothing and its old number is returned.
    std::size_t GroupOf(const std::string& folder) { return m_groups.emplace(folder, m_groups.size()).first->second; }

    // Why the file cannot become a track, empty when it can; tags read on the way.
    std::string Problem(const std::string& path, const fs::path& absolute, const std::u16string& url, FileTags& tags) {
        // Other bytes would turn into U+FFFD and the track would name no file.
        if (!IsUtf8(absolute.string())) return "its name is not valid UTF-8";
        // The path cannot have its separator replaced as the title can, because it would then name
        // another file.
        if (url.find(kFieldSeparator) != std::u16string::npos)
            return "its path holds a \"|\", which a track line cannot carry";
        // The name checks come first since they need no file access; the tag reader, the last
        // step, sees only files that passed NotAudioReason.
        OpenedFile file = OpenedFile::Open(path);
        if (!file.IsOpen()) return file.Problem();
        if (std::string notAudio = NotAudioReason(file); !notAudio.empty()) return notAudio;
        std::string reason;
        if (!m_reader.Read(file, tags, reason)) return reason;
        return {};
    }

    void ReadOne(const std::string& path) {
        // Drops "." and ".." without asking the disk, so "a/./x.mp3" and "a/x.mp3" share one
        // folder, and with it one group and one folder cover.
        fs::path absolute = fs::absolute(path).lexically_normal();
        std::u16string url = FromUtf8(absolute.string());
        FileTags tags;
        if (std::string problem = Problem(path, absolute, url, tags); !problem.empty()) {
            Skip(path, std::move(problem));
            return;
        }
        std::string cover = m_plan.covers.Add(std::move(tags.picture));
        // The file's own picture wins; the folder's is looked for only when Add gives back no
        // path.
        if (cover.empty()) cover = m_folderCovers.For(absolute.parent_path().string());
        // An untitled file goes by its name without the extension: "Intro.flac" becomes "Intro".
        std::u16string title = tags.title.empty() ? FromUtf8(absolute.stem().string()) : tags.title;
        // Title, artist and genre have separators replaced, CoverField drops a path that holds
        // one, and Problem has already refused such a url, so no field can split the line.
        TrackFields fields{url, TrackFieldText(title), TrackFieldText(tags.artist), CoverField(cover),
                           TrackFieldText(tags.genre)};
        m_tracks.push_back({GroupOf(absolute.parent_path().string()), DiscNumber(tags.disc), LeadingNumber(tags.track),
                            FromUtf8(absolute.filename().string()), JoinTrackLine(fields)});
    }

    ImportPlan m_plan;
    const TagReader& m_reader;
    ImportListener* m_listener;
    FolderCovers m_folderCovers;
    std::map<std::string, std::size_t> m_groups;
    std::vector<ReadTrack> m_tracks;
};

}  // namespace

std::u16string TrackFieldText(std::u16string_view text) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), kFieldSeparator, u'/');
    return out;
}

std::string KeepCovers(ImportPlan& plan) {
    // A plan that failed never gets to Write: its covers are removed and its own reason is passed
    // on.
    if (!plan.failure.empty()) {
        plan.covers.Remove();
        return plan.failure;
    }
    if (std::error_code failure = plan.covers.Write())
        return plan.covers.Folder() + ": cannot write a cover: " + failure.message();
    return {};
}

ImportPlan PlanImport(const std::vector<std::string>& paths, const ImportOptions& options, const TagReader& reader,
                      ImportListener* listener) {
    // Each call has a Planner of its own, so folder numbers and remembered folder covers last for
    // one import only.
    return Planner(options, reader, listener).Run(paths, options.recursive);
}

}  // namespace tunedock::import
