// tunedock: the reference host. It loads libtunedock.so through the public
// header, as a site designer would, and offers the module's work as commands.
#include <iostream>
#include <string>
#include <vector>

#include "host/cli/command_docs.h"
#include "host/command.h"
#include "host/module_loader.h"

#ifndef TUNEDOCK_VERSION
#error "TUNEDOCK_VERSION names the project's version"
#endif

namespace {

using namespace tunedock::host;

void PrintHelp(std::ostream& out) {
    out << "usage: tunedock [--module PATH] COMMAND [ARGS]\n"
           "       tunedock help COMMAND\n"
           "       tunedock --version\n\ncommands:\n";
    WriteCommandList(out, CommandRows());
    out << "\nhost options (for the commands that take them):\n";
    for (const OptionRow& option : HostOptionRows())
        out << "  " << option.flag << " " << option.value << (option.repeatable ? "..." : "") << "\n";
}

// The program's version, and the module it loads with the interface version
// its players answer.
int PrintVersion(const std::string& modulePath) {
    std::cout << "Tunedock " << TUNEDOCK_VERSION << "\n";
    std::string error;
    std::unique_ptr<Module> module = Module::Load(modulePath, error);
    if (!module) {
        std::cerr << "tunedock: " << error << "\n";
        return kExitFailure;
    }
    Player player = module->CreatePlayer();
    std::cout << "module: " << module->Path() << " (interface version " << (player ? player->GetVersion() : 0) << ")\n";
    return kExitOk;
}

int PrintCommandHelp(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        PrintHelp(std::cout);
        return kExitOk;
    }
    const Command* command = FindCommand(args[1]);
    if (!command) {
        std::cerr << "tunedock: unknown command '" << args[1] << "'\n";
        PrintHelp(std::cerr);
        return kExitUsage;
    }
    WriteCommandHelp(std::cout, *command);
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string modulePath = Module::DefaultPath();
    if (args.size() >= 2 && args[0] == "--module") {
        modulePath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        PrintHelp(std::cerr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintHelp(std::cout);
        return kExitOk;
    }
    if (args[0] == "--version" || args[0] == "-V") return PrintVersion(modulePath);
    if (args[0] == "help") return PrintCommandHelp(args);
    if (const Command* command = FindCommand(args[0])) {
        CommandContext context{std::vector<std::string>(args.begin() + 1, args.end()), modulePath, std::cout,
                               std::cerr};
        return command->run(context, *command);
    }
    std::cerr << "tunedock: unknown command '" << args[0] << "'\n";
    PrintHelp(std::cerr);
    return kExitUsage;
}
