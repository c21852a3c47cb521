// tunedock copy-files PROJECT SITE_DIR [host options] [--quiet]: the files a publish
// writes for the loaded player (its local media and the player script), as
// CopyFiles writes them into the page folder SITE_DIR. Temporary files that
// an earlier, killed run left there go first; an interrupted run removes its
// own; a publish into the same folder waits for it, and it for a publish.
#include <filesystem>
#include <ostream>

#include "host/commands/commands.h"
#include "host/interrupts.h"
#include "host/session.h"
#include "host/site/analysis_progress.h"
#include "host/site/copy_progress.h"
#include "host/site/site_lock.h"
#include "host/terminal_text.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace tunedock::host {

int RunCopyFiles(CommandContext& context, const Command&, const CommandOptions& options) {
    const std::string& given = options.arguments[1];
    const std::string site = AsFolder(given);
    std::error_code failure;
    if (std::filesystem::exists(given, failure) && !std::filesystem::is_directory(given, failure))
        return Fail(context, given + ": is not a folder");

    Session session;
    if (!OpenSession(context, options.arguments[0], options.host, session)) return kExitFailure;
    // The same lock as a publish into the folder takes, so the two take turns.
    std::filesystem::create_directories(site, failure);
    SiteLock lock;
    std::string error;
    if (!lock.Lock(site, context.err, error)) return Fail(context, error);
    std::vector<std::string> folders = {site};
    if (!options.host.root.empty()) folders.push_back(options.host.root);
    for (const std::string& folder : folders) disk::RemoveTemporaries(folder, true, disk::IsStaleTemporary);
    OnInterrupt cleanUp([folders] {
        for (const std::string& folder : folders) disk::RemoveTemporaries(folder, true, disk::IsOwnTemporary);
    });
    AnalysisProgress listening(context.err, options.quiet);
    session.module->Operations().analyseTracks(session.player.get(), &listening);
    // Only failures are told: the command prints what it did as a whole.
    CopyProgress copies(context.err, 0, site, true);
    int copied =
        session.module->Operations().copyFilesObserved(session.player.get(), FromUtf8(site).c_str(), u"", &copies);
    copies.Flush();
    if (!std::filesystem::is_directory(site, failure)) return Fail(context, site + ": cannot create the folder");
    if (copied != 1) return Fail(context, "not every file could be written into " + site);
    context.out << "Wrote the player script and the playlist's local files into " << ShownOnTerminal(site) << "\n"
                << AnalysisSummaryLine(listening.Counts());
    return kExitOk;
}

}  // namespace tunedock::host
