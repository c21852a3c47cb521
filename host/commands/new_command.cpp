// tunedock new PROJECT: a project file holding one new player.
#include <filesystem>
#include <ostream>

#include "host/commands/commands.h"
#include "host/project_file.h"
#include "host/session.h"

namespace tunedock::host {

int RunNew(CommandContext& context, const Command& command) {
    bool force = std::erase(context.args, "--force") > 0;
    if (context.args.size() != 1) return UsageError(context, command, "expects one project file");
    const std::string& path = context.args[0];
    std::error_code failure;
    if (!force && std::filesystem::exists(path, failure))
        return Fail(context, path + ": already exists; use --force to replace it");
    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    Player player = module->CreatePlayer();
    if (!player) return Fail(context, "the module could not create a player");
    std::string error;
    if (!SaveProject(*player, path, error)) return Fail(context, error);
    context.out << "Created " << path << " with one new player\n";
    return kExitOk;
}

}  // namespace tunedock::host
