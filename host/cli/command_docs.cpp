/*
 * Turns command rows into terminal help, a roff manual page and a bash completion function, each
 * written straight to the caller's stream with nothing kept between calls. The public writers at
 * the end walk the rows and hand single options or commands to the small helpers above them,
 * grouped by output format. Options shared by several commands come from HostOptionRows, and a
 * row's takesHostOptions decides whether they are mentioned. Row text goes into help and
 * completion as it stands, while the manual page passes it through Roff first.
 */
#include "host/cli/command_docs.h"

#include <ostream>
#include <string>

namespace tunedock::host {
namespace {

// ---------------------------------------------------------------------------
// Plain text
// ---------------------------------------------------------------------------

std::string OptionHead(const OptionRow& option) {
    // A switch has an empty value name and gives just its flag. Otherwise brackets mark a value
    // that may be left out: "--serve" with an optional "PORT" gives "--serve [PORT]", while "--id"
    // with a required "N" gives "--id N".
    std::string head(option.flag);
    if (option.value.empty()) return head;
    return head + (option.optionalValue ? " [" + std::string(option.value) + "]" : " " + std::string(option.value));
}

// Two lines per option, the head indented by two spaces and its help by six, so that flags stand
// out in the left column.
void WriteOptionLines(std::ostream& out, std::span<const OptionRow> options) {
    for (const OptionRow& option : options) {
        out << "  " << OptionHead(option) << "\n      " << option.help;
        if (option.repeatable) out << " (repeatable)";
        out << "\n";
    }
}

// ---------------------------------------------------------------------------
// roff
// ---------------------------------------------------------------------------

// Text as roff reads it: backslashes and minus signs spelled out, and no line
// that starts with a control character.
std::string Roff(std::string_view text) {
    // Works from the source text one character at a time into a new string, so the backslashes it
    // adds are not escaped again. "--module" becomes "\-\-module", which keeps real minus signs
    // that can be searched for and copied from the page.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A leading dot or apostrophe would make roff take the line as a request and drop it from the
    // text. The zero-width \& in front prevents that without printing anything: ".mp3" becomes
    // "\&.mp3".
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// The roff twin of OptionHead, with the flag in bold and the value name in italics. The font codes
// are added after Roff has run on the parts, since Roff would otherwise spell out their
// backslashes as text.
std::string RoffOptionHead(const OptionRow& option) {
    std::string head = "\\fB" + Roff(option.flag) + "\\fR";
    if (option.value.empty()) return head;
    std::string value = "\\fI" + Roff(option.value) + "\\fR";
    return head + (option.optionalValue ? " [" + value + "]" : " " + value);
}

// .TP takes the next input line as the tag and what follows as its indented text, so the head has
// to stay on one line of its own. The closing full stop is added here, after "(repeatable)" if
// present, so help texts in the rows carry none.
void WriteRoffOptions(std::ostream& out, std::span<const OptionRow> options) {
    for (const OptionRow& option : options) {
        out << ".TP\n" << RoffOptionHead(option) << "\n" << Roff(option.help);
        if (option.repeatable) out << " (repeatable)";
        out << ".\n";
    }
}

// ---------------------------------------------------------------------------
// bash
// ---------------------------------------------------------------------------

std::string Words(std::span<const OptionRow> options, bool withValue) {
    // Splits the flags by whether they consume the next word. An option with an optional value
    // counts as a switch, so with withValue false "--serve [PORT]" is listed beside plain
    // switches. The completion script relies on this when it skips option values to count
    // positional arguments.
    std::string words;
    for (const OptionRow& option : options) {
        bool takesValue = !option.value.empty() && !option.optionalValue;
        if (takesValue != withValue) continue;
        if (!words.empty()) words += " ";
        words += option.flag;
    }
    return words;
}

// Unlike Words, this also lists options whose value is optional, so file or folder names can be
// offered after them too. The test for an empty value is needed because a switch row carries a
// kind as well, though it takes no value.
std::string WordsOfKind(std::span<const OptionRow> options, ValueKind kind) {
    std::string words;
    for (const OptionRow& option : options) {
        if (option.value.empty() || option.kind != kind) continue;
        if (!words.empty()) words += " ";
        words += option.flag;
    }
    return words;
}

// Number and Text share the word "text", for which the script has no branch, so nothing is offered
// there. A word must still be given for them, because the script finds an argument's kind by its
// position in the list.
std::string KindWord(ValueKind kind) {
    switch (kind) {
        case ValueKind::File:
            return "file";
        case ValueKind::Folder:
            return "folder";
        default:
            return "text";
    }
}

// One case of the completion function: which options take a value (and of
// which kind), which are switches, and what each positional argument is.
void WriteCompletionCase(std::ostream& out, const CommandRow& command) {
    // A command without host options gets an empty span, so the joins below need no special case.
    std::span<const OptionRow> own = command.options;
    std::span<const OptionRow> host = command.takesHostOptions ? HostOptionRows() : std::span<const OptionRow>();
    // Puts a space between two lists only when both hold something, which keeps stray blanks out
    // of the quoted shell words.
    auto joined = [](const std::string& a, const std::string& b) {
        return a.empty() ? b : b.empty() ? a : a + " " + b;
    };
    // One kind word per argument, in order. Dots after the last word mark it as repeatable: a file
    // followed by repeatable files gives "file file...". The script strips the dots before
    // indexing and uses the last kind for every further word.
    std::string kinds;
    for (const ArgumentRow& argument : command.arguments) kinds = joined(kinds, KindWord(argument.kind));
    if (!command.arguments.empty() && command.arguments.back().repeatable) kinds += "...";
    out << "        " << command.name << ")\n"
        << "            valued=\"" << joined(Words(own, true), Words(host, true)) << "\"\n"
        << "            switches=\"" << joined(Words(own, false), Words(host, false)) << "\"\n"
        << "            file_values=\"" << joined(WordsOfKind(own, ValueKind::File), WordsOfKind(host, ValueKind::File))
        << "\"\n"
        << "            folder_values=\""
        << joined(WordsOfKind(own, ValueKind::Folder), WordsOfKind(host, ValueKind::Folder)) << "\"\n"
        << "            positionals=\"" << kinds << "\" ;;\n";
}

}  // namespace

// Two lines per command: name and usage, then the summary indented below.
void WriteCommandList(std::ostream& out, std::span<const CommandRow> commands) {
    for (const CommandRow& command : commands)
        out << "  " << command.name << " " << UsageOf(command) << "\n      " << command.summary << "\n";
}

// Usage and summary are written for every command. The details, options, host options and example
// each bring their own heading or blank line, so a part that the row leaves empty disappears
// together with its spacing.
void WriteCommandHelp(std::ostream& out, const CommandRow& command) {
    out << "usage: tunedock " << command.name << " " << UsageOf(command) << "\n\n" << command.summary << "\n";
    if (!command.details.empty()) out << "\n" << command.details << "\n";
    if (!command.options.empty()) {
        out << "\noptions:\n";
        WriteOptionLines(out, command.options);
    }
    if (command.takesHostOptions) {
        out << "\nhost options:\n";
        WriteOptionLines(out, HostOptionRows());
    }
    if (!command.example.empty()) out << "\nexample:\n  " << command.example << "\n";
}

// The fixed text in this function already contains roff requests and escapes, so only values from
// the rows and the version go through Roff. Passing the fixed text through it as well would print
// the escapes literally.
void WriteManualPage(std::ostream& out, std::span<const CommandRow> commands, std::string_view version) {
    out << ".TH TUNEDOCK 1 \"\" \"Tunedock " << Roff(version) << "\" \"User Commands\"\n"
        << ".SH NAME\ntunedock \\- create, edit, preview and publish Tunedock music players\n"
        << ".SH SYNOPSIS\n.B tunedock\n[\\fB\\-\\-module\\fR \\fIPATH\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]\n.br\n"
        << ".B tunedock\n\\fBhelp\\fR \\fICOMMAND\\fR\n.br\n.B tunedock\n\\fB\\-\\-version\\fR\n"
        << ".SH DESCRIPTION\n"
        << "\\fBtunedock\\fR is the reference host of the Tunedock module \\fIlibtunedock.so\\fR. It loads the module "
           "as a website designer would and offers its work as commands: a project file holds one player; the "
           "commands create it, show and edit its settings, draw its design-time preview, and publish a working site "
           "with the player, its script and its media.\n"
        << ".SH OPTIONS\n";
    WriteRoffOptions(out, ProgramOptionRows());
    // .PP ends the hanging indent left by the last .TP, so this paragraph starts at the normal
    // margin again.
    out << ".PP\nEvery option that takes a value takes it as the next argument or after an equals sign "
           "(\\fB\\-\\-title=Radio\\fR). \\fB\\-\\-\\fR ends the options: the arguments after it are "
           "taken as they are, even those that start with a dash.\n";
    out << ".SH COMMANDS\n";
    for (const CommandRow& command : commands) {
        out << ".SS \"" << Roff(command.name) << "\"\n"
            << ".B tunedock " << Roff(command.name) << "\n"
            << Roff(UsageOf(command)) << "\n.PP\n"
            << Roff(command.summary) << ".\n";
        // The details paragraph is optional, and its .PP is written only with it.
        if (!command.details.empty()) out << ".PP\n" << Roff(command.details) << "\n";
        WriteRoffOptions(out, command.options);
        // The host options are listed once, after all commands, rather than under each one.
        // "Below" holds only as long as that section follows this loop.
        if (command.takesHostOptions) out << ".PP\nTakes the host options below.\n";
    }
    out << ".SH HOST OPTIONS\n"
        << "Commands that load a project take these; they describe the site to the player as a designer's "
           "setters would.\n";
    WriteRoffOptions(out, HostOptionRows());
    out << ".SH EXIT STATUS\n"
        << ".TP\n.B 0\nThe command did what it was asked.\n"
        << ".TP\n.B 1\nThe work could not be done: a file could not be read or written, the module could not be "
           "loaded, a publish failed for at least one file.\n"
        << ".TP\n.B 2\nThe command line is wrong: an unknown command or option, a missing or bad value.\n"
        << ".SH FILES\n"
        << ".TP\n.I PROJECT\nA project file: exactly the bytes the player stores, one player per file.\n"
        << ".TP\n.I ../lib/<multiarch>/tunedock/libtunedock.so\nThe module, found from the program's own folder "
           "(or beside the program in a build tree); \\fB\\-\\-module\\fR names another.\n"
        << ".TP\n.I ../lib/<multiarch>/tunedock/libtunedock.pdf\nThe user manual that the property sheet's Help "
           "button opens.\n"
        << ".SH EXAMPLES\n";
    // Commands without an example are passed over. .nf and .fi switch line filling off and on
    // again, so the command line is not reflowed, and .RS and .RE indent it.
    for (const CommandRow& command : commands) {
        if (command.example.empty()) continue;
        out << ".PP\n" << Roff(command.summary) << ":\n.RS\n.nf\n" << Roff(command.example) << "\n.fi\n.RE\n";
    }
}

void WriteBashCompletion(std::ostream& out, std::span<const CommandRow> commands) {
    // Starts with "help" because that word has no row of its own here. The script's help branch
    // offers the names without it, by cutting the first five characters, "help ". This needs at
    // least one command: with none, names is four characters long and substr(5) throws
    // std::out_of_range.
    std::string names = "help";
    for (const CommandRow& command : commands) names += " " + std::string(command.name);
    // The script first looks for the command, stepping over --module with its path and over other
    // dashed words. Without one it completes program options or command names and returns.
    out << "# bash completion for tunedock, written from its command table.\n"
        << "_tunedock() {\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
        << "    local i=1 command=\"\" at=0\n"
        << "    while ((i < COMP_CWORD)); do\n"
        << "        case ${COMP_WORDS[i]} in\n"
        << "        --module) ((i += 2)) ;;\n"
        << "        -*) ((i += 1)) ;;\n"
        << "        *) command=${COMP_WORDS[i]}; at=$i; break ;;\n"
        << "        esac\n"
        << "    done\n"
        << "    if [[ -z $command ]]; then\n"
        << "        if [[ $prev == --module ]]; then COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames; "
           "return; fi\n"
        << "        if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W \"--module --help --version -V\" -- \"$cur\"));\n"
        << "        else COMPREPLY=($(compgen -W \"" << names << "\" -- \"$cur\")); fi\n"
        << "        return\n"
        << "    fi\n"
        << "    local valued=\"\" switches=\"\" file_values=\"\" folder_values=\"\" positionals=\"\"\n"
        << "    case $command in\n"
        << "        help)\n"
        << "            COMPREPLY=($(compgen -W \"" << names.substr(5) << "\" -- \"$cur\")); return ;;\n";
    // These branches stand between "help" and the catch-all "*", which must come last because bash
    // takes the first match. Each one fills the five variables that the rest of the script reads.
    for (const CommandRow& command : commands) WriteCompletionCase(out, command);
    // Option values are tried before positional arguments, and a value that is neither file nor
    // folder ends with no suggestions. To count positionals, the loop skips options and the word
    // after each valued one: in "tunedock CMD --shared x P" followed by the cursor, "--shared"
    // sets skip, "x" is passed over and "P" makes n 1, so the second kind applies. The blanks
    // around $valued make the match one of whole words.
    out << "        *) return ;;\n"
        << "    esac\n"
        << "    local word\n"
        << "    for word in $file_values; do\n"
        << "        [[ $prev == \"$word\" ]] && { COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames; return; "
           "}\n"
        << "    done\n"
        << "    for word in $folder_values; do\n"
        << "        [[ $prev == \"$word\" ]] && { COMPREPLY=($(compgen -d -- \"$cur\")); compopt -o filenames; return; "
           "}\n"
        << "    done\n"
        << "    for word in $valued; do [[ $prev == \"$word\" ]] && return; done\n"
        << "    if [[ $cur == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$valued $switches\" -- \"$cur\")); return\n"
        << "    fi\n"
        << "    # Which positional argument this is: words after the command that are\n"
        << "    # neither options nor the values of options.\n"
        << "    local n=0 j=$((at + 1)) skip=0\n"
        << "    for ((; j < COMP_CWORD; j++)); do\n"
        << "        if ((skip)); then skip=0; continue; fi\n"
        << "        word=${COMP_WORDS[j]}\n"
        << "        if [[ $word == -* ]]; then [[ \" $valued \" == *\" $word \"* ]] && skip=1; continue; fi\n"
        << "        ((n++))\n"
        << "    done\n"
        << "    local kinds=(${positionals//.../}) kind=\"\"\n"
        << "    if ((n < ${#kinds[@]})); then kind=${kinds[n]}\n"
        << "    elif [[ $positionals == *... ]]; then kind=${kinds[${#kinds[@]} - 1]}; fi\n"
        << "    case $kind in\n"
        << "        file) COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames ;;\n"
        << "        folder) COMPREPLY=($(compgen -d -- \"$cur\")); compopt -o filenames ;;\n"
        << "    esac\n"
        << "}\n"
        << "complete -F _tunedock tunedock\n";
}

}  // namespace tunedock::host
