// The command functions; host/commands/command_table.cpp lists them.
#pragma once

#include "host/command.h"

namespace tunedock::host {

// These signatures must match the run pointer of Command, because the table stores the functions
// directly. The int returned is the exit status, and RunCommand calls them only with a command
// line that parsed.
int RunNew(CommandContext& context, const Command& command, const CommandOptions& options);
int RunAdd(CommandContext& context, const Command& command, const CommandOptions& options);
int RunShow(CommandContext& context, const Command& command, const CommandOptions& options);
int RunEmit(CommandContext& context, const Command& command, const CommandOptions& options);
int RunCopyFiles(CommandContext& context, const Command& command, const CommandOptions& options);
int RunPreview(CommandContext& context, const Command& command, const CommandOptions& options);
int RunEdit(CommandContext& context, const Command& command, const CommandOptions& options);
int RunServe(CommandContext& context, const Command& command, const CommandOptions& options);
int RunPublish(CommandContext& context, const Command& command, const CommandOptions& options);
// The site folder may be left out here, so options.arguments can be empty and must be tested
// before it is indexed.
int RunDemo(CommandContext& context, const Command& command, const CommandOptions& options);

}  // namespace tunedock::host
