/*
 * Holds descriptive tables of the host and program options and assembles a command's usage line
 * from its CommandSpec. UsageOf writes the arguments first, then a single "[host options]" marker,
 * and lets AppendOption add the command's own options in table order. The tables have internal
 * linkage and are reached only through the two span functions.
 */
#include "host/cli/command_spec.h"

namespace tunedock::host {
namespace {

// The entries are plain description: flag, value name, value kind and help text. An empty value
// name is what marks a switch.
const OptionSpec kHostOptions[] = {
    {"--id", "N", ValueKind::Number, "the player's id on its page (SetID), applied after loading"},
    {"--font-library", "DIR", ValueKind::Folder, "the designer's icon font library folder"},
    {"--font-awesome", "DIR", ValueKind::Folder,
     "the Font Awesome font folder (default: /usr/share/fonts-font-awesome/fonts/ when installed)"},
    {"--rule", "EXT|SUB", ValueKind::Text, "publish files ending in EXT into the sub-folder SUB", true},
    {"--root", "DIR", ValueKind::Folder, "the site's root folder (SetRootFolder)"},
    {"--shared", "PREFIX", ValueKind::Text, "the address prefix of the shared folder (SetSharedFolder)"},
    {"--breakpoint", "N", ValueKind::Number, "load the stored settings of breakpoint N"},
};

const OptionSpec kProgramOptions[] = {
    {"--module", "PATH", ValueKind::File, "load this libtunedock.so instead of the installed one"},
    {"--help", "", ValueKind::Text, "list the commands and exit"},
    {"--version", "", ValueKind::Text, "print the version, the module's path and its interface version"},
};

// The dots for a repeatable option go outside the closing bracket, since the whole group may be
// repeated, not just its value.
void AppendOption(std::string& usage, const OptionSpec& option) {
    usage += " [";
    usage += option.flag;
    if (!option.value.empty()) {
        usage += option.optionalValue ? " [" : " ";
        usage += option.value;
        if (option.optionalValue) usage += "]";
    }
    usage += "]";
    if (option.repeatable) usage += "...";
}

}  // namespace

// The spans point into static arrays, so callers may keep them without copying the entries.
std::span<const OptionSpec> HostOptionSpecs() { return kHostOptions; }
std::span<const OptionSpec> ProgramOptionSpecs() { return kProgramOptions; }

std::string UsageOf(const CommandSpec& command) {
    std::string usage;
    for (const ArgumentSpec& argument : command.arguments) {
        // The separator depends on what is already there, so the first argument gets no blank
        // before it. An optional, repeatable FILE comes out as "[FILE]...".
        if (!usage.empty()) usage += " ";
        usage += argument.optional ? "[" + std::string(argument.name) + "]" : std::string(argument.name);
        if (argument.repeatable) usage += "...";
    }
    if (command.takesHostOptions) usage += usage.empty() ? "[host options]" : " [host options]";
    for (const OptionSpec& option : command.options) AppendOption(usage, option);
    // Needed only when options are the first thing written: " [--force]" becomes "[--force]". A
    // command that takes nothing gives an empty string, and the emptiness test keeps front() from
    // being called on it.
    if (!usage.empty() && usage.front() == ' ') usage.erase(0, 1);
    return usage;
}

}  // namespace tunedock::host
