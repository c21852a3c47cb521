// tunedock: the reference host. It loads libtunedock.so through the public
// header, as a site designer would, and offers the module's work as commands.
#include <iostream>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_options.h"
#include "host/module_loader.h"

namespace {

using namespace tunedock::host;

void PrintHelp(std::ostream& out) {
    out << "usage: tunedock [--module PATH] COMMAND [ARGS]\n\ncommands:\n";
    for (const Command& command : Commands())
        out << "  " << command.name << " " << command.usage << "\n      " << command.summary << "\n";
    out << "\nhost options:\n  " << kHostOptionsUsage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string modulePath = Module::DefaultPath();
    if (args.size() >= 2 && args[0] == "--module") {
        modulePath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(args.empty() ? std::cerr : std::cout);
        return args.empty() ? kExitUsage : kExitOk;
    }
    for (const Command& command : Commands()) {
        if (args[0] != command.name) continue;
        CommandContext context{std::vector<std::string>(args.begin() + 1, args.end()), modulePath, std::cout,
                               std::cerr};
        return command.run(context, command);
    }
    std::cerr << "tunedock: unknown command '" << args[0] << "'\n";
    PrintHelp(std::cerr);
    return kExitUsage;
}
