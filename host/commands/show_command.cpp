// tunedock show PROJECT: every setting the module lists, one per line (the
// playlist and the breakpoint records on lines of their own).
#include <ostream>

#include "host/commands/commands.h"
#include "host/session.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

// "label: value"; a value that starts on a line of its own follows the colon.
void PrintRow(std::ostream& out, const std::u16string& label, const std::u16string& value) {
    out << ToUtf8(label) << ":" << (value.empty() || value[0] == u'\n' ? "" : " ") << ToUtf8(value) << "\n";
}

}  // namespace

int RunShow(CommandContext& context, const Command& command) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(context.args, options, error)) return UsageError(context, command, error);
    if (context.args.size() != 1) return UsageError(context, command, "expects one project file");
    Session session;
    if (!OpenSession(context, context.args[0], options, session)) return kExitFailure;
    StringArray labels;
    StringArray values;
    session.module->Operations().listSettings(session.player.get(), labels, values);
    for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i) PrintRow(context.out, labels[i], values[i]);
    return kExitOk;
}

}  // namespace tunedock::host
