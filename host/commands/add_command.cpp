// tunedock add PROJECT PATH... [--recursive] [--quiet]: appends music files,
// or the music files of folders, to an existing project's playlist. The
// project is locked from its read to its save, so adds run at the same time
// all land.
#include <ostream>

#include "host/commands/commands.h"
#include "host/project_file.h"
#include "host/project_import.h"
#include "host/session.h"

namespace tunedock::host {

int RunAdd(CommandContext& context, const Command&, const CommandOptions& options) {
    ProjectImport import;
    import.projectPath = options.arguments[0];
    import.paths.assign(options.arguments.begin() + 1, options.arguments.end());
    import.recursive = options.recursive;
    import.quiet = options.quiet;

    std::string error;
    ProjectChange project;
    if (!project.Open(import.projectPath, ProjectPresence::kMustExist, context.err, error)) return Fail(context, error);
    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    Player player = OpenPlayerFrom(*module, import.projectPath, project.Bytes(), HostOptions(), error);
    if (!player) return Fail(context, error);
    std::string summary;
    if (!ImportAndSave(*module, *player, import, project, context.err, summary, error)) return Fail(context, error);
    context.out << summary << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
