// The host's commands: one row each, so adding a command is adding a row.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/command_options.h"
#include "host/cli/command_rows.h"

namespace tunedock::host {

// Exit statuses of every command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the work could not be done: a file, a module
constexpr int kExitUsage = 2;    // the command line itself is wrong

struct CommandContext {
    std::vector<std::string> args;  // after the command's name
    std::string modulePath;
    std::ostream& out;
    std::ostream& err;
};

// A command: what it takes (by which its command line is parsed and its
// usage, help, manual page and completion are written) and the function that
// runs it on the parsed options.
struct Command : CommandRow {
    int (*run)(CommandContext& context, const Command& command, const CommandOptions& options);
};

// Parses the context's arguments by the command's rows and runs it; a command
// line that does not fit is a usage error.
int RunCommand(CommandContext& context, const Command& command);

std::span<const Command> Commands();
// The same rows without their functions, for the texts written from them.
std::vector<CommandRow> CommandRows();
// The row of a command, or null.
const Command* FindCommand(std::string_view name);

// "tunedock: " + message on standard error; answers status for chaining.
int Fail(CommandContext& context, const std::string& message, int status = kExitFailure);
int UsageError(CommandContext& context, const Command& command, const std::string& message);

}  // namespace tunedock::host
