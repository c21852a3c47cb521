// A loaded module and one player on it, set up in the host calling order.
#pragma once

#include <memory>
#include <string>

#include "host/command.h"
#include "host/host_options.h"
#include "host/module_loader.h"

namespace tunedock::host {

struct Session {
    std::unique_ptr<Module> module;
    Player player;
};

// Loads the module; null after reporting the trouble.
std::unique_ptr<Module> LoadModule(CommandContext& context);

// Module, player, site setters, project, then id and breakpoint. False after
// reporting the trouble on standard error.
bool OpenSession(CommandContext& context, const std::string& projectPath, const HostOptions& options,
                 Session& session);

}  // namespace tunedock::host
