// Command lines read by the command rows: each option's row takes its value,
// everything else is a positional argument. "--" ends the options, and
// "--flag=value" is the same as "--flag value".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/cli/command_options.h"
#include "host/cli/command_rows.h"

namespace tunedock::host {

// The command's arguments (after its name) into options, by its rows and the
// host options' rows when it takes them. False and a message for an unknown
// option, a missing or bad value, or positional arguments that do not fit.
bool ParseCommandLine(const CommandRow& command, std::span<const std::string> args, CommandOptions& options,
                      std::string& error);

// The options before the command, by the program's rows: how many arguments
// they took (the command's name comes next), or nothing and a message.
std::optional<std::size_t> ParseProgramOptions(std::span<const std::string> args, CommandOptions& options,
                                               std::string& error);

// A whole number from 1 to largest, digits only.
bool ParseCount(std::string_view text, int largest, int& value);

}  // namespace tunedock::host
