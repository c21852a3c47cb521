// Options that describe the site to a player, as a host's setters would,
// shared by every command that loads a project.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <tunedock/extension.h>

namespace tunedock::host {

struct HostOptions {
    std::optional<int> id;
    std::string fontLibrary;
    std::string fontAwesome;         // empty: Debian's Font Awesome folder when it is installed
    std::vector<std::string> rules;  // EXT|SUB
    std::string root;
    std::string shared;
    std::optional<int> breakpoint;
};

// The host calling order: folders and rules before loading...
void ApplySiteSetters(CArdvaneExtension& player, const HostOptions& options);
// ...and the id and breakpoint once the project is loaded.
void ApplyAfterLoading(CArdvaneExtension& player, const HostOptions& options);

// A folder as hosts hand them over: ending in "/".
std::string AsFolder(const std::string& path);

}  // namespace tunedock::host
