// Command lines read by the command rows themselves.
#include "host/option_parsing.h"

#include <gtest/gtest.h>

#include "host/command.h"

namespace tunedock::host {
namespace {

// The parsed options of one command line, or the message it gave.
struct Parsed {
    // Stays false when the name has no row, so a test that misspells a command stops at its own
    // check of ok.
    bool ok = false;
    CommandOptions options;
    std::string error;
};

// args is taken by value so that a test can pass a braced list. With an unknown name
// ParseCommandLine is not called, and options and error keep their defaults.
Parsed Parse(std::string_view name, std::vector<std::string> args) {
    Parsed parsed;
    const Command* command = FindCommand(name);
    // An ASSERT would not compile here, since it returns without a value. The if below keeps a
    // null command from being dereferenced.
    EXPECT_NE(command, nullptr) << name;
    if (command) parsed.ok = ParseCommandLine(*command, args, parsed.options, parsed.error);
    return parsed;
}

TEST(OptionParsing, EveryRowTakesItsValue) {
    // Checks the three option tables in turn: the commands' own rows, the host's and the
    // program's. EXPECT lets one run name each row that has no take.
    for (const Command& command : Commands())
        for (const OptionRow& row : command.options) EXPECT_NE(row.take, nullptr) << command.name << " " << row.flag;
    for (const OptionRow& row : HostOptionRows()) EXPECT_NE(row.take, nullptr) << row.flag;
    for (const OptionRow& row : ProgramOptionRows()) EXPECT_NE(row.take, nullptr) << row.flag;
}

TEST(OptionParsing, ValuesReachTheirFields) {
    // Options and arguments may be mixed in any order. "--title=A = B" is split at its first
    // equals sign, which leaves "A = B", and the "-3" after --id is read as its value although it
    // starts with a dash.
    Parsed publish = Parse("publish", {"p.tunedock", "--title=A = B", "--breakpoints", "768,480", "site", "--id", "-3",
                                       "--rule", "mp3|media", "--rule", "ogg|media", "--quiet"});
    ASSERT_TRUE(publish.ok) << publish.error;
    EXPECT_EQ(publish.options.arguments, (std::vector<std::string>{"p.tunedock", "site"}));
    EXPECT_EQ(publish.options.page.title, "A = B");
    // The widths keep the order in which they were typed; the parser does not sort them.
    EXPECT_EQ(publish.options.breakpoints, (std::vector<int>{768, 480}));
    EXPECT_EQ(publish.options.host.id, -3);
    // A repeated --rule adds to the list instead of replacing the earlier value.
    EXPECT_EQ(publish.options.host.rules, (std::vector<std::string>{"mp3|media", "ogg|media"}));
    EXPECT_TRUE(publish.options.quiet);

    // One --size fills two fields, 1200 and 300. The root "r" gains a closing slash, so that a
    // file name can be appended to it directly.
    Parsed preview = Parse("preview", {"p.tunedock", "out.png", "--size", "1200x300", "--dpi=144", "--root", "r"});
    ASSERT_TRUE(preview.ok) << preview.error;
    EXPECT_EQ(preview.options.width, 1200);
    EXPECT_EQ(preview.options.height, 300);
    EXPECT_EQ(preview.options.dotsPerInch, 144);
    EXPECT_EQ(preview.options.host.root, "r/");

    Parsed made = Parse("new", {"p.tunedock", "--track", "a.mp3|A|||", "--track", "b.mp3"});
    ASSERT_TRUE(made.ok) << made.error;
    // Giving --track also sets replacePlaylist. The track texts are kept whole here, with their
    // bars and empty fields unsplit.
    EXPECT_TRUE(made.options.replacePlaylist);
    EXPECT_EQ(made.options.tracks, (std::vector<std::string>{"a.mp3|A|||", "b.mp3"}));
}

TEST(OptionParsing, DoubleDashEndsTheOptions) {
    // Without the "--", --id would be taken as an option that lacks its value; after it, the same
    // text is the project's name.
    Parsed shown = Parse("show", {"--", "--id"});
    ASSERT_TRUE(shown.ok) << shown.error;
    EXPECT_EQ(shown.options.arguments, std::vector<std::string>{"--id"});
    // The "--" divides the line: --quiet before it still counts, while --recursive after it
    // becomes an argument and leaves its flag false. The "--" itself is not among the arguments.
    Parsed added = Parse("add", {"p.tunedock", "--quiet", "--", "-song.mp3", "--recursive"});
    ASSERT_TRUE(added.ok) << added.error;
    EXPECT_TRUE(added.options.quiet);
    EXPECT_FALSE(added.options.recursive);
    EXPECT_EQ(added.options.arguments, (std::vector<std::string>{"p.tunedock", "-song.mp3", "--recursive"}));
    EXPECT_TRUE(Parse("show", {"-"}).ok) << "a lone dash is an argument";
}

// --serve takes the next argument as its port only when it is one.
TEST(OptionParsing, AnOptionalValueIsTakenOnlyWhenItFits) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> port;
        std::vector<std::string> arguments;
    };
    // "site" is no port, so it stays an argument and port stays empty; --quiet after --serve is
    // still read as an option. Port 0 is a real value, which is why the field is an optional and
    // not a number with 0 for none.
    const Case cases[] = {
        {{"--serve"}, std::nullopt, {}},
        {{"--serve", "8080"}, 8080, {}},
        {{"--serve", "site"}, std::nullopt, {"site"}},
        {{"site", "--serve", "--quiet"}, std::nullopt, {"site"}},
        {{"--serve=0"}, 0, {}},
    };
    for (const Case& c : cases) {
        Parsed demo = Parse("demo", c.args);
        ASSERT_TRUE(demo.ok) << demo.error;
        EXPECT_TRUE(demo.options.serve);
        // The last argument labels a failure, as the cases have no names of their own.
        EXPECT_EQ(demo.options.port, c.port) << c.args.back();
        EXPECT_EQ(demo.options.arguments, c.arguments) << c.args.back();
    }
}

TEST(OptionParsing, WrongCommandLinesSayWhat) {
    struct Case {
        std::string_view command;
        std::vector<std::string> args;
        // The start of the expected message; the parser may add more after it.
        std::string error;
    };
    // An unknown option is named without its "=1". 65536 is one above the highest port.
    // "--serve=http" is an error where "--serve site" was not, because the equals sign ties the
    // value to the option and it cannot fall back to being an argument.
    const Case cases[] = {
        {"show", {"p", "--frobnicate"}, "unknown option --frobnicate"},
        {"show", {"p", "--frobnicate=1"}, "unknown option --frobnicate"},
        {"serve", {"site", "--root", "r"}, "unknown option --root"},  // serve takes no host options
        {"show", {"p", "--id"}, "--id needs a value (N)"},
        {"show", {"p", "--id", "seven"}, "--id needs a whole number, not 'seven'"},
        {"add", {"p", "a.mp3", "--quiet=yes"}, "--quiet takes no value"},
        {"serve", {"site", "--port", "65536"}, "--port needs a port number from 0 to 65535"},
        {"demo", {"--serve=http"}, "--serve needs a port number from 0 to 65535, not 'http'"},
        {"show", {}, "expects one project file"},
        {"show", {"a", "b"}, "expects one project file"},
        {"add", {"p"}, "expects a project file and at least one file or folder"},
        {"demo", {"one", "two"}, "expects at most one site folder"},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.command, c.args);
        EXPECT_FALSE(parsed.ok) << c.error;
        // Cuts the message to the length of the expected text, so this compares beginnings. A
        // message that is too short still differs.
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
    }
}

TEST(OptionParsing, ProgramOptionsStopAtTheCommand) {
    CommandOptions options;
    std::string error;
    std::vector<std::string> args = {"--module", "lib.so", "show", "--help"};
    // The result is the index of the first argument not taken. --module uses two, so 2 points at
    // "show", and the rest is left for that command's own parser.
    EXPECT_EQ(ParseProgramOptions(args, options, error), 2u);
    EXPECT_EQ(options.modulePath, "lib.so");
    EXPECT_FALSE(options.help) << "--help after the command is the command's";
    std::vector<std::string> version = {"-V"};
    // With no command on the line the index equals the number of arguments.
    EXPECT_EQ(ParseProgramOptions(version, options, error), 1u);
    EXPECT_TRUE(options.version);
    std::vector<std::string> unknown = {"--frob", "show"};
    // An empty result marks an error, which keeps it apart from 0, a valid index.
    EXPECT_EQ(ParseProgramOptions(unknown, options, error), std::nullopt);
    EXPECT_EQ(error, "unknown option --frob");
}

}  // namespace
}  // namespace tunedock::host
