// tunedock: the reference host. It loads libtunedock.so through the public
// header, as a site designer would, and offers the module's work as commands.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/cli/command_docs.h"
#include "host/command.h"
#include "host/interrupts.h"
#include "host/module_loader.h"
#include "host/option_parsing.h"
#include "host/standard_output.h"
#include "host/terminal_text.h"

#ifndef TUNEDOCK_VERSION
#error "TUNEDOCK_VERSION names the project's version"
#endif

namespace {

using namespace tunedock::host;

// Goes to standard output when help was asked for, and to standard error after a usage mistake,
// where it would otherwise mix with a command's output in a pipe.
void PrintHelp(std::ostream& out) {
    out << "usage: tunedock [--module PATH] COMMAND [ARGS]\n"
           "       tunedock help COMMAND\n"
           "       tunedock --version\n\ncommands:\n";
    WriteCommandList(out, CommandRows());
    out << "\nhost options (for the commands that take them):\n";
    // The same rows drive the parser, so an option added to that table is both read and listed.
    for (const OptionRow& option : HostOptionRows())
        out << "  " << option.flag << " " << option.value << (option.repeatable ? "..." : "") << "\n";
    out << "\n--flag=value is --flag value; -- ends the options (for names that start with a dash)\n";
}

// The program's version, and the module it loads with the interface version
// its players answer.
int PrintVersion(const std::string& modulePath) {
    // Printed before the module is loaded, so the program's version appears even when loading
    // fails and the status is a failure.
    std::cout << "Tunedock " << TUNEDOCK_VERSION << "\n";
    std::string error;
    std::unique_ptr<Module> module = Module::Load(modulePath, error);
    if (!module) {
        std::cerr << "tunedock: " << ShownOnTerminal(error) << "\n";
        return kExitFailure;
    }
    // Declared after module, so the player is handed back before the module is dropped.
    Player player = module->CreatePlayer();
    std::cout << "module: " << ShownOnTerminal(module->Path()) << " (interface version "
              << (player ? player->GetVersion() : 0) << ")\n";
    return kExitOk;
}

// args[0] is the word "help" itself: a size of 1 means no command was named, and words after
// args[1] are not looked at.
int PrintCommandHelp(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        PrintHelp(std::cout);
        return kExitOk;
    }
    const Command* command = FindCommand(args[1]);
    if (!command) {
        std::cerr << "tunedock: unknown command '" << ShownOnTerminal(args[1]) << "'\n";
        PrintHelp(std::cerr);
        return kExitUsage;
    }
    WriteCommandHelp(std::cout, *command);
    return kExitOk;
}

// Reads the program's own options up to the first positional argument, which names the command,
// and leaves the rest to that command. For "--module m.so COMMAND x" taken is 2 and rest holds
// COMMAND and x.
int Run(const std::vector<std::string>& args) {
    CommandOptions program;
    // Set before parsing, so the default stands unless an option replaces it.
    program.modulePath = Module::DefaultPath();
    std::string error;
    std::optional<std::size_t> taken = ParseProgramOptions(args, program, error);
    if (!taken) {
        std::cerr << "tunedock: " << ShownOnTerminal(error) << "\n";
        PrintHelp(std::cerr);
        return kExitUsage;
    }
    // Tested before the version, so help wins when both are asked for; neither needs a command.
    if (program.help) {
        PrintHelp(std::cout);
        return kExitOk;
    }
    if (program.version) return PrintVersion(program.modulePath);
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(*taken), args.end());
    if (rest.empty()) {
        PrintHelp(std::cerr);
        return kExitUsage;
    }
    // Handled ahead of the table search, so a command row named "help" would not be reached from
    // here.
    if (rest[0] == "help") return PrintCommandHelp(rest);
    if (const Command* command = FindCommand(rest[0])) {
        CommandContext context{std::vector<std::string>(rest.begin() + 1, rest.end()), program.modulePath, std::cout,
                               std::cerr};
        return RunCommand(context, *command);
    }
    std::cerr << "tunedock: unknown command '" << ShownOnTerminal(rest[0]) << "'\n";
    PrintHelp(std::cerr);
    return kExitUsage;
}

// As coreutils do: output that could not be written (a full disk) is an
// error, not a success with a short file.
int CheckStandardOutput(StandardOutput& output, int status) {
    // Flushed first, so that an error in writing the last of the output is seen by the test below.
    std::cout.flush();
    if (output.Failure() == 0) return status;
    std::cerr << "tunedock: cannot write to standard output: " << std::strerror(output.Failure()) << "\n";
    // A command that failed keeps its own status; only a success is turned into a failure.
    return status == kExitOk ? kExitFailure : status;
}

}  // namespace

int main(int argc, char** argv) {
    // New threads inherit the signal mask, so a thread started before this call could still be
    // ended by the signals directly.
    WatchInterrupts();
    StandardOutput output;
    std::streambuf* before = std::cout.rdbuf(&output);
    int status = CheckStandardOutput(output, Run(std::vector<std::string>(argv + 1, argv + argc)));
    // std::cout outlives output, which is a local: left in place, the stream's flush at exit would
    // reach a destroyed buffer.
    std::cout.rdbuf(before);
    return status;
}
