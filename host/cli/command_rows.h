// What a command takes, as data: the usage line, `help COMMAND`, the manual
// page and the shell completion are all written from these rows, so they
// cannot disagree.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tunedock::host {

// What a value is, so that completion can offer file or folder names.
enum class ValueKind { Text, File, Folder, Number };

struct OptionRow {
    std::string_view flag;   // "--breakpoints"
    std::string_view value;  // "768,480", or empty for a switch
    ValueKind kind;
    std::string_view help;
    bool repeatable = false;
    bool optionalValue = false;  // "--serve [PORT]"
};

struct ArgumentRow {
    std::string_view name;  // "PROJECT"
    ValueKind kind;
    bool optional = false;
    bool repeatable = false;
};

struct CommandRow {
    std::string_view name;
    std::string_view summary;  // one line for the command list
    std::span<const ArgumentRow> arguments;
    std::span<const OptionRow> options;
    bool takesHostOptions = false;
    std::string_view details;  // a paragraph for help COMMAND and the manual page, or empty
    std::string_view example;  // one command line, or empty
};

// The options every command that loads a project takes.
std::span<const OptionRow> HostOptionRows();
// The options before the command: --module PATH, --help, --version.
std::span<const OptionRow> ProgramOptionRows();

// "PROJECT SITE_DIR [host options] [--element-id ID] ..." for one command.
std::string UsageOf(const CommandRow& command);

}  // namespace tunedock::host
