// tunedock serve SITE_DIR [--port N]: the site on http://127.0.0.1:N/ until
// interrupted.
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/interrupts.h"
#include "host/serve/static_server.h"
#include "host/terminal_text.h"

namespace tunedock::host {

int RunServe(CommandContext& context, const Command&, const CommandOptions& options) {
    ServeOptions serve;
    serve.root = options.arguments[0];
    // Without --port, the default already held by ServeOptions stays.
    serve.port = options.port.value_or(serve.port);
    // Set up before ServeFolder and kept in scope until it returns, so it covers the whole run.
    StopOnInterrupt stop(StopServing);
    std::string error;
    bool served = ServeFolder(
        serve,
        [&](const std::string& address) {
            // std::endl flushes, so the address shows at once even when output goes to a pipe.
            context.out << "Serving " << ShownOnTerminal(serve.root) << " at " << address << " (Ctrl-C to stop)"
                        << std::endl;
        },
        error);
    if (!served) return Fail(context, error);
    return kExitOk;
}

}  // namespace tunedock::host
