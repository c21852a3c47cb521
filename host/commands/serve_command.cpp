// tunedock serve SITE_DIR [--port N]: the site on http://127.0.0.1:N/ until
// interrupted.
#include <csignal>
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/static_server.h"

namespace tunedock::host {
namespace {

void StopOnSignal(int) { StopServing(); }

bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::stoi(text);
    return port <= 65535;
}

}  // namespace

int RunServe(CommandContext& context, const Command& command) {
    ServeOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (context.args[i] != "--port") {
            rest.push_back(context.args[i]);
            continue;
        }
        if (i + 1 >= context.args.size() || !ParsePort(context.args[i + 1], options.port))
            return UsageError(context, command, "--port needs a port number from 0 to 65535 (0 picks a free one)");
        ++i;
    }
    if (rest.size() != 1) return UsageError(context, command, "expects one site folder");
    options.root = rest[0];

    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::string error;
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
