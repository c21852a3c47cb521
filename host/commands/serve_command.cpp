// tunedock serve SITE_DIR [--port N]: the site on http://127.0.0.1:N/ until
// interrupted.
#include <csignal>
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/option_parsing.h"
#include "host/static_server.h"

namespace tunedock::host {
namespace {

void StopOnSignal(int) { StopServing(); }

}  // namespace

int RunServe(CommandContext& context, const Command& command) {
    ServeOptions options;
    std::string error;
    bool parsed = TakeValueOptions(context.args,
                                   {{"--port",
                                     [&](const std::string& value, std::string& problem) {
                                         if (ParsePortNumber(value, options.port)) return true;
                                         problem = "--port needs a port number from 0 to 65535 (0 picks a free one)";
                                         return false;
                                     }}},
                                   error);
    if (!parsed) return UsageError(context, command, error);
    if (context.args.size() != 1) return UsageError(context, command, "expects one site folder");
    options.root = context.args[0];

    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    bool served = ServeFolder(
        options,
        [&](const std::string& address) {
            context.out << "Serving " << options.root << " at " << address << " (Ctrl-C to stop)" << std::endl;
        },
        error);
    if (!served) return Fail(context, error);
    return kExitOk;
}

}  // namespace tunedock::host
