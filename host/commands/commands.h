// The command functions; host/commands/command_table.cpp lists them.
#pragma once

#include "host/command.h"

namespace tunedock::host {

int RunNew(CommandContext& context, const Command& command);
int RunAdd(CommandContext& context, const Command& command);
int RunShow(CommandContext& context, const Command& command);
int RunEmit(CommandContext& context, const Command& command);
int RunCopyFiles(CommandContext& context, const Command& command);
int RunPreview(CommandContext& context, const Command& command);
int RunEdit(CommandContext& context, const Command& command);
int RunServe(CommandContext& context, const Command& command);
int RunPublish(CommandContext& context, const Command& command);
int RunDemo(CommandContext& context, const Command& command);

}  // namespace tunedock::host
