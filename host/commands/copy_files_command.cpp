// tunedock copy-files PROJECT SITE_DIR [host options]: the files a publish
// writes for the loaded player (its local media and the player script), as
// CopyFiles writes them into the page folder SITE_DIR.
#include <filesystem>
#include <ostream>

#include "host/commands/commands.h"
#include "host/session.h"
#include "host/site/copy_progress.h"
#include "platform/text.h"

namespace tunedock::host {

int RunCopyFiles(CommandContext& context, const Command& command) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(context.args, options, error)) return UsageError(context, command, error);
    if (context.args.size() != 2) return UsageError(context, command, "expects a project file and a site folder");
    const std::string site = AsFolder(context.args[1]);
    std::error_code failure;
    if (std::filesystem::exists(context.args[1], failure) && !std::filesystem::is_directory(context.args[1], failure))
        return Fail(context, context.args[1] + ": is not a folder");

    Session session;
    if (!OpenSession(context, context.args[0], options, session)) return kExitFailure;
    // Only failures are told: the command prints what it did as a whole.
    CopyProgress copies(context.err, 0, site, true);
    int copied =
        session.module->Operations().copyFilesObserved(session.player.get(), FromUtf8(site).c_str(), u"", &copies);
    copies.Flush();
    if (!std::filesystem::is_directory(site, failure)) return Fail(context, site + ": cannot create the folder");
    if (copied != 1) return Fail(context, "not every file could be written into " + site);
    context.out << "Wrote the player script and the playlist's local files into " << site << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
