// ImportTracks: the import as a host reaches it, with the
// host's observer hearing progress, skipped files and the counts.
#include <tunedock/extension.h>

#include "import/player_import.h"
#include "import/track_import.h"
#include "platform/text.h"

namespace {

using namespace tunedock;
using namespace tunedock::import;

class ObserverListener : public ImportListener {
public:
    explicit ObserverListener(CImportObserver* observer) : m_observer(observer) {}
    void Progress(const std::string& path, int number, int total) override {
        // The converted text lives only until the call returns, so an observer must copy what it
        // wants to keep.
        if (m_observer) m_observer->OnProgress(FromUtf8(path).c_str(), number, total);
    }
    void Skipped(const SkippedFile& file) override {
        if (m_observer) m_observer->OnSkipped(FromUtf8(file.path).c_str(), FromUtf8(file.reason).c_str());
    }

private:
    CImportObserver* m_observer;
};

std::string FolderWithSeparator(std::u16string_view folder) {
    std::string text = ToUtf8(folder);
    // The store joins folder and file name directly, so "covers" must become "covers/". An empty
    // folder stays empty rather than turning into the root "/".
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

}  // namespace

int tunedock::import::ImportTracks(CArdvaneExtension& player, const StringArray& paths, const char16_t* coversFolder,
                                   int flags, CImportObserver* observer) {
    std::vector<std::string> files;
    for (const std::u16string& path : paths) files.push_back(ToUtf8(path));
    ImportOptions options{(flags & IMPORT_RECURSIVE) != 0, FolderWithSeparator(ArgText(coversFolder)),
                          CoverWriting::kAsFound};
    ObserverListener listener(observer);
    ImportPlan plan = PlanImport(files, options, TagLibReader(), &listener);

    // Runs before the player's list is touched, so a failure here leaves no tracks to take back.
    if (std::string failure = KeepCovers(plan); !failure.empty()) {
        if (observer) observer->OnFailed(FromUtf8(failure).c_str());
        return 0;
    }
    const std::size_t before = player.m_arrTracks.size();
    player.m_arrTracks.insert(player.m_arrTracks.end(), plan.lines.begin(), plan.lines.end());
    // The observer is asked while the new tracks are already in the list. If it refuses, 10 tracks
    // that grew to 13 are cut back to 10 and the written covers are removed; OnFinished is not
    // called. Without an observer the import simply stands.
    if (observer && !observer->OnCommit()) {
        player.m_arrTracks.resize(before);
        plan.covers.Remove();
        return 0;
    }
    if (observer)
        observer->OnFinished(static_cast<int>(plan.lines.size()), static_cast<int>(plan.covers.WrittenCount()),
                             static_cast<int>(plan.skipped.size()));
    return 1;
}
