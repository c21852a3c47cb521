// tunedock show PROJECT: every setting the module lists, one per line (the
// playlist and the breakpoint records on lines of their own).
#include <ostream>

#include "host/commands/commands.h"
#include "host/session.h"
#include "host/terminal_text.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

// "label: value"; a value that starts on a line of its own follows the
// colon. Each line is escaped on its own: a tag may hold control characters,
// the line breaks between a value's lines are the listing's.
void PrintRow(std::ostream& out, const std::u16string& label, const std::u16string& value) {
    out << ShownOnTerminal(ToUtf8(label)) << ":" << (value.empty() || value[0] == u'\n' ? "" : " ");
    std::string text = ToUtf8(value);
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\n', start);
        out << ShownOnTerminal(std::string_view(text).substr(start, end - start));
        if (end == std::string::npos) break;
        out << "\n";
        start = end + 1;
    }
    out << "\n";
}

}  // namespace

int RunShow(CommandContext& context, const Command&, const CommandOptions& options) {
    Session session;
    if (!OpenSession(context, options.arguments[0], options.host, session)) return kExitFailure;
    StringArray labels;
    StringArray values;
    session.module->Operations().listSettings(session.player.get(), labels, values);
    for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i) PrintRow(context.out, labels[i], values[i]);
    return kExitOk;
}

}  // namespace tunedock::host
