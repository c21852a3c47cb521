// A loaded module and one player on it, set up in the host calling order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A new player from the module; null and a message when it makes none.
Player NewPlayer(const Module& module, std::string& error);

// A player set up in the host calling order: site setters, the project
// loaded, then id and breakpoint. Null and a message on trouble.
Player OpenPlayer(const Module& module, const std::string& projectPath, const HostOptions& options, std::string& error);

// The same from a project's bytes, already read (and locked) by the caller.
Player OpenPlayerFrom(const Module& module, const std::string& projectPath, const std::vector<std::uint8_t>& bytes,
                      const HostOptions& options, std::string& error);

// Module, player, site setters, project, then id and breakpoint. False after
// reporting the trouble on standard error.
bool OpenSession(CommandContext& context, const std::string& projectPath, const HostOptions& options, Session& session);

}  // namespace tunedock::host
