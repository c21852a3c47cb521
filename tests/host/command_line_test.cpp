// The program's own habits: --version, help COMMAND, and the manual page and
// the bash completion written from the command table, each checked against
// the table itself so that the texts cannot drift from the commands.
#include <gtest/gtest.h>

#include <string>

#include "host/command.h"
#include "tests/host/host_process.h"

namespace {

using tunedock::host::CommandRow;
using tunedock::host::CommandRows;
using tunedock::host::HostOptionRows;
using tunedock::host::OptionRow;
using tunedock::testing::Host;
using tunedock::testing::RunProcess;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The version also names the module's interface version, so the module has to be loaded first. A
// module that cannot be loaded makes even --version fail with exit code 1 and its path in the
// error text.
TEST(CommandLine, VersionNamesTheProgramTheModuleAndItsInterface) {
    for (const char* flag : {"--version", "-V"}) {
        auto result = Host({flag});
        EXPECT_EQ(result.exitCode, 0) << flag;
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. The line break behind the version makes sure that no further text follows it on
        // that line.
        EXPECT_EQ(result.out.rfind("Tunedock " TUNEDOCK_VERSION "\n", 0), 0u) << result.out;
        EXPECT_TRUE(Contains(result.out, "libtunedock.so (interface version ")) << result.out;
    }
    auto missing = Host({"--module", "/nonexistent/libtunedock.so", "--version"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Contains(missing.err, "/nonexistent/libtunedock.so")) << missing.err;
}

// Walks the command table, so a new command or option is covered without a change here. Host
// options are expected only where the row says that the command takes them.
TEST(CommandLine, HelpForEachCommandListsItsUsageAndEveryOption) {
    for (const CommandRow& command : CommandRows()) {
        auto result = Host({"help", std::string(command.name)});
        ASSERT_EQ(result.exitCode, 0) << command.name;
        // UsageOf needs no using declaration: it is found through the namespace of its argument's
        // type.
        EXPECT_TRUE(Contains(result.out, "usage: tunedock " + std::string(command.name) + " " + UsageOf(command)))
            << result.out;
        for (const OptionRow& option : command.options) EXPECT_TRUE(Contains(result.out, option.flag)) << option.flag;
        if (command.takesHostOptions) {
            for (const OptionRow& option : HostOptionRows()) EXPECT_TRUE(Contains(result.out, option.flag));
        }
    }
}

// The line break and two spaces before the name and the space behind it make this match a whole
// entry. A command whose name merely begins another one's name would not pass on the longer entry.
TEST(CommandLine, TheCommandListHasOneCommandALineIndentedTwoSpaces) {
    auto result = Host({"--help"});
    ASSERT_EQ(result.exitCode, 0);
    for (const CommandRow& command : CommandRows())
        EXPECT_TRUE(Contains(result.out, "\n  " + std::string(command.name) + " ")) << command.name;
}

// Exit code 2 marks a wrong call, as opposed to the 1 for a module that does not load. Calling the
// program with no command at all counts as a wrong call too.
TEST(CommandLine, UnknownCommandsAreUsageErrors) {
    EXPECT_EQ(Host({"help", "frobnicate"}).exitCode, 2);
    EXPECT_EQ(Host({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(Host({}).exitCode, 2);
}

TEST(ManualPage, RendersWithoutAWarningAndNamesEveryCommandAndOption) {
    // The wide setting keeps man from breaking lines inside the texts searched for below. env sets
    // it for this one process only.
    auto result = RunProcess({"/usr/bin/env", "MANWIDTH=200", "man", "-l", TUNEDOCK_MAN_PAGE});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // man can report formatting problems and still exit with 0, so the error output has to be
    // empty as well.
    EXPECT_EQ(result.err, "");
    for (const char* section : {"NAME", "SYNOPSIS", "COMMANDS", "HOST OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"})
        EXPECT_TRUE(Contains(result.out, section)) << section;
    for (const CommandRow& command : CommandRows()) {
        EXPECT_TRUE(Contains(result.out, "tunedock " + std::string(command.name))) << command.name;
        for (const OptionRow& option : command.options) EXPECT_TRUE(Contains(result.out, option.flag)) << option.flag;
    }
    for (const OptionRow& option : HostOptionRows()) EXPECT_TRUE(Contains(result.out, option.flag));
}

// What the completion offers for a command line typed so far (the last word
// is the one being completed).
std::string Complete(const std::string& line, const std::string& folder) {
    // Imitates what bash sets up before it calls a completion function. The line is pasted in
    // unquoted, so bash splits it into words: "tunedock pub" gives two words and a COMP_CWORD of
    // 1. The change of folder comes first so that file names are completed there. The offers are
    // printed one a line, and with none a single empty line comes out.
    std::string script = "source '" TUNEDOCK_BASH_COMPLETION "'; cd '" + folder + "'; COMP_WORDS=(" + line +
                         "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));"
                         " _tunedock; printf '%s\\n' \"${COMPREPLY[@]}\"";
    return RunProcess({"/bin/bash", "-c", script}).out;
}

TEST(BashCompletion, OffersCommandsOptionsAndFileNamesWhereTheyBelong) {
    tunedock::testing::TemporaryFolder folder;
    RunProcess({"/bin/mkdir", folder / "site-folder"});
    RunProcess({"/usr/bin/touch", folder / "song.tunedock"});
    struct Case {
        const char* line;
        // An empty text in this field or the next one means that the case makes no such check.
        const char* offered;  // one of the lines offered
        const char* notOffered;
    } cases[] = {
        {"tunedock pub", "publish", "preview"},
        {"tunedock publish x.tunedock site --bre", "--breakpoints", "--quiet"},
        {"tunedock publish x.tunedock site --ro", "--root", ""},   // host options too
        {"tunedock serve --p", "--port", "--root"},                // serve takes no host options
        {"tunedock show so", "song.tunedock", "site-folder"},      // a project file
        {"tunedock publish song.tunedock si", "site-folder", ""},  // then a folder
        {"tunedock new x.tunedock --from-folder si", "site-folder", "song.tunedock"},
        {"tunedock help pre", "preview", "publish"},
        {"tunedock --ver", "--version", ""},
        {"tunedock --module lib x", "", ""},  // nothing to offer, no error
    };
    for (const Case& c : cases) {
        std::string offered = Complete(c.line, folder.Path());
        if (*c.offered) {
            // Line breaks around both sides demand a whole line, including the first one. An offer
            // that merely contains the expected word does not count.
            EXPECT_TRUE(Contains("\n" + offered, "\n" + std::string(c.offered) + "\n")) << c.line << " ->\n" << offered;
        }
        if (*c.notOffered) {
            // Here any occurrence fails, even as part of a longer offer, which is stricter than
            // the check above.
            EXPECT_FALSE(Contains(offered, c.notOffered)) << c.line << " ->\n" << offered;
        }
    }
}

}  // namespace
