/*
 * Holds the option rows that are not tied to a single command and builds the usage line from any
 * command's rows. Each option row pairs its descriptive text with the function that stores its
 * value in CommandOptions, so parsing and documentation draw on one entry. The tables are private
 * to this file and handed out as spans over static arrays, which stay valid for the whole run.
 */
#include "host/cli/command_rows.h"

#include "host/cli/option_values.h"

namespace tunedock::host {
namespace {

using enum ValueKind;

// Accepts any text and leaves the error untouched; whether the path can be loaded is not checked
// here.
bool ModulePath(CommandOptions& options, std::string_view value, std::string&) {
    options.modulePath = value;
    return true;
}

// Row order is the order in which help and the manual page list the options. The final true on
// --rule marks it as repeatable.
const OptionRow kHostOptions[] = {
    {"--id", "N", Number, "the player's id on its page (SetID), applied after loading", take::HostId},
    {"--font-library", "DIR", Folder, "the designer's icon font library folder",
     take::HostFolder<&HostOptions::fontLibrary>},
    {"--font-awesome", "DIR", Folder,
     "the Font Awesome font folder (default: /usr/share/fonts-font-awesome/fonts/ when installed)",
     take::HostFolder<&HostOptions::fontAwesome>},
    {"--rule", "EXT|SUB", Text, "publish files ending in EXT into the sub-folder SUB", take::HostRule, true},
    {"--root", "DIR", Folder, "the site's root folder (SetRootFolder)", take::HostFolder<&HostOptions::root>},
    {"--shared", "PREFIX", Text, "the address prefix of the shared folder (SetSharedFolder)",
     take::HostText<&HostOptions::shared>},
    {"--breakpoint", "N", Number, "load the stored settings of breakpoint N", take::HostBreakpoint},
};

// The two false values only fill repeatable and optionalValue, so that the short spelling lands in
// alias.
const OptionRow kProgramOptions[] = {
    {"--module", "PATH", File, "load this libtunedock.so instead of the installed one", ModulePath},
    {"--help", "", Text, "list the commands and exit", take::Switch<&CommandOptions::help>, false, false, "-h"},
    {"--version", "", Text, "print the version, the module's path and its interface version",
     take::Switch<&CommandOptions::version>, false, false, "-V"},
};

// Starts with a blank, so calls can follow one another. Results look like " [--id N]", " [--help]"
// or " [--rule EXT|SUB]...", and an optional value gets inner brackets.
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
    // With neither arguments nor host options, the first AppendOption leaves a leading blank,
    // which is removed here.
    if (!usage.empty() && usage.front() == ' ') usage.erase(0, 1);
    return usage;
}

}  // namespace tunedock::host
