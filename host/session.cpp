/*
 * Sets a player up in stages: OpenSession loads the module, OpenPlayer reads the project's bytes,
 * and OpenPlayerFrom creates the player and loads them into it. The player functions hand back an
 * empty Player with a message in error, while LoadModule and OpenSession pass that message to
 * Fail.
 */
#include "host/session.h"

#include "host/project_file.h"

namespace tunedock::host {

std::unique_ptr<Module> LoadModule(CommandContext& context) {
    std::string error;
    auto module = Module::Load(context.modulePath, error);
    if (!module) Fail(context, error);
    return module;
}

Player NewPlayer(const Module& module, std::string& error) {
    Player player = module.CreatePlayer();
    if (!player) error = "the module could not create a player";
    return player;
}

Player OpenPlayer(const Module& module, const std::string& projectPath, const HostOptions& options,
                  std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadProjectBytes(projectPath, bytes, error)) return Player();
    return OpenPlayerFrom(module, projectPath, bytes, options, error);
}

Player OpenPlayerFrom(const Module& module, const std::string& projectPath, const std::vector<std::uint8_t>& bytes,
                      const HostOptions& options, std::string& error) {
    Player player = NewPlayer(module, error);
    if (!player) return player;
    ApplySiteSetters(*player, options);
    // The half-built player is dropped when loading fails, so a caller gets either a fully set up
    // one or none.
    if (!LoadProjectBytes(*player, projectPath, bytes, error)) return Player();
    ApplyAfterLoading(*player, options);
    return player;
}

bool OpenSession(CommandContext& context, const std::string& projectPath, const HostOptions& options,
                 Session& session) {
    // The module stays in session even when the player then fails, so a false return can leave it
    // loaded.
    session.module = LoadModule(context);
    if (!session.module) return false;
    std::string error;
    session.player = OpenPlayer(*session.module, projectPath, options, error);
    if (!session.player) Fail(context, error);
    return session.player != nullptr;
}

}  // namespace tunedock::host
