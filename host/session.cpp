#include "host/session.h"

#include "host/project_file.h"

namespace tunedock::host {

std::unique_ptr<Module> LoadModule(CommandContext& context) {
    std::string error;
    auto module = Module::Load(context.modulePath, error);
    if (!module) Fail(context, error);
    return module;
}

bool OpenSession(CommandContext& context, const std::string& projectPath, const HostOptions& options,
                 Session& session) {
    session.module = LoadModule(context);
    if (!session.module) return false;
    session.player = session.module->CreatePlayer();
    if (!session.player) {
        Fail(context, "the module could not create a player");
        return false;
    }
    ApplySiteSetters(*session.player, options);
    std::string error;
    if (!LoadProject(*session.player, projectPath, error)) {
        Fail(context, error);
        return false;
    }
    ApplyAfterLoading(*session.player, options);
    return true;
}

}  // namespace tunedock::host
