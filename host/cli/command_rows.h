// What a command takes, as data: the parser, the usage line, `help COMMAND`,
// the manual page and the shell completion all read these rows, so they
// cannot disagree.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tunedock::host {

struct CommandOptions;

// What a value is, so that completion can offer file or folder names.
enum class ValueKind { Text, File, Folder, Number };

// Takes an option's value (empty for a switch, or for an optional value not
// given) into the parsed options; false and a message for one it cannot take.
using TakeValue = bool (*)(CommandOptions& options, std::string_view value, std::string& error);

struct OptionRow {
    std::string_view flag;   // "--breakpoints"
    std::string_view value;  // "768,480", or empty for a switch
    ValueKind kind = ValueKind::Text;
    std::string_view help;
    TakeValue take = nullptr;
    bool repeatable = false;
    bool optionalValue = false;   // "--serve [PORT]"
    std::string_view alias = {};  // a short spelling: "-V"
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
    std::string_view expects;  // the arguments in words, for "expects ..." when they do not fit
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
