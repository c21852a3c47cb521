#include "host/cli/command_rows.h"

namespace tunedock::host {
namespace {

const OptionRow kHostOptions[] = {
    {"--id", "N", ValueKind::Number, "the player's id on its page (SetID), applied after loading"},
    {"--font-library", "DIR", ValueKind::Folder, "the designer's icon font library folder"},
    {"--font-awesome", "DIR", ValueKind::Folder,
     "the Font Awesome font folder (default: /usr/share/fonts-font-awesome/fonts/ when installed)"},
    {"--rule", "EXT|SUB", ValueKind::Text, "publish files ending in EXT into the sub-folder SUB", true},
    {"--root", "DIR", ValueKind::Folder, "the site's root folder (SetRootFolder)"},
    {"--shared", "PREFIX", ValueKind::Text, "the address prefix of the shared folder (SetSharedFolder)"},
    {"--breakpoint", "N", ValueKind::Number, "load the stored settings of breakpoint N"},
};

const OptionRow kProgramOptions[] = {
    {"--module", "PATH", ValueKind::File, "load this libtunedock.so instead of the installed one"},
    {"--help", "", ValueKind::Text, "list the commands and exit"},
    {"--version", "", ValueKind::Text, "print the version, the module's path and its interface version"},
};

void AppendOption(std::string& usage, const OptionRow& option) {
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

std::span<const OptionRow> HostOptionRows() { return kHostOptions; }
std::span<const OptionRow> ProgramOptionRows() { return kProgramOptions; }

std::string UsageOf(const CommandRow& command) {
    std::string usage;
    for (const ArgumentRow& argument : command.arguments) {
        if (!usage.empty()) usage += " ";
        usage += argument.optional ? "[" + std::string(argument.name) + "]" : std::string(argument.name);
        if (argument.repeatable) usage += "...";
    }
    if (command.takesHostOptions) usage += usage.empty() ? "[host options]" : " [host options]";
    for (const OptionRow& option : command.options) AppendOption(usage, option);
    if (!usage.empty() && usage.front() == ' ') usage.erase(0, 1);
    return usage;
}

}  // namespace tunedock::host
