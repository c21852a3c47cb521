// Texts written from the command rows: the command list of --help, the page of
// `help COMMAND`, the manual page (roff) and the bash completion function.
#pragma once

#include <iosfwd>
#include <span>

#include "host/cli/command_spec.h"

namespace tunedock::host {

void WriteCommandList(std::ostream& out, std::span<const CommandSpec> commands);
void WriteCommandHelp(std::ostream& out, const CommandSpec& command);
void WriteManualPage(std::ostream& out, std::span<const CommandSpec> commands, std::string_view version);
void WriteBashCompletion(std::ostream& out, std::span<const CommandSpec> commands);

}  // namespace tunedock::host
