// Texts written from the command rows: the command list of --help, the page of
// `help COMMAND`, the manual page (roff) and the bash completion function.
#pragma once

#include <iosfwd>
#include <span>

#include "host/cli/command_rows.h"

namespace tunedock::host {

void WriteCommandList(std::ostream& out, std::span<const CommandRow> commands);
void WriteCommandHelp(std::ostream& out, const CommandRow& command);
void WriteManualPage(std::ostream& out, std::span<const CommandRow> commands, std::string_view version);
void WriteBashCompletion(std::ostream& out, std::span<const CommandRow> commands);

}  // namespace tunedock::host
