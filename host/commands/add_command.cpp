// tunedock add PROJECT PATH... [--recursive] [--quiet]: appends music files,
// or the music files of folders, to an existing project's playlist.
#include <ostream>

#include "host/commands/commands.h"
#include "host/option_parsing.h"
#include "host/project_import.h"
#include "host/session.h"

namespace tunedock::host {

int RunAdd(CommandContext& context, const Command& command) {
    std::vector<std::string> args = context.args;
    ProjectImport import;
    import.recursive = TakeSwitch(args, "--recursive");
    import.quiet = TakeSwitch(args, "--quiet");
    for (const std::string& arg : args)
        if (arg.rfind("--", 0) == 0) return UsageError(context, command, "unknown option " + arg);
    if (args.size() < 2) return UsageError(context, command, "expects a project file and at least one file or folder");
    import.projectPath = args[0];
    import.paths.assign(args.begin() + 1, args.end());

    Session session;
    if (!OpenSession(context, import.projectPath, HostOptions(), session)) return kExitFailure;
    std::string summary;
    std::string error;
    if (!ImportAndSave(*session.module, *session.player, import, context.err, summary, error))
        return Fail(context, error);
    context.out << summary << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
