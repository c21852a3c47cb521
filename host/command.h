// The host's commands: one row each, so adding a command is adding a row.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

struct Command {
    std::string_view name;
    std::string_view usage;    // the arguments, after the name
    std::string_view summary;  // one line for the command list
    int (*run)(CommandContext& context, const Command& command);
};

std::span<const Command> Commands();

// "tunedock: " + message on standard error; answers status for chaining.
int Fail(CommandContext& context, const std::string& message, int status = kExitFailure);
int UsageError(CommandContext& context, const Command& command, const std::string& message);

}  // namespace tunedock::host
