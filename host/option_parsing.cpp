/*
 * Turns command-line words into CommandOptions with the help of tables of option rows. The
 * program's options are read first, up to the first positional argument, and the command's words
 * are then read to their end. Both go through Reader, which finds a row by flag or alias and lets
 * the row's take function store the value. Values go straight into the caller's options, so these
 * may be partly filled after a failure.
 */
#include "host/option_parsing.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tunedock::host {
namespace {

// A lone "-" is a positional argument. A negative number such as "-5" counts as an option.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// The first match wins, in table order: a command's own row hides a host option with the same
// flag.
const OptionRow* FindRow(std::span<const std::span<const OptionRow>> tables, std::string_view flag) {
    for (std::span<const OptionRow> rows : tables)
        for (const OptionRow& row : rows)
            if (row.flag == flag || (!row.alias.empty() && row.alias == flag)) return &row;
    return nullptr;
}

// Reads arguments one at a time: options by their rows, the others as
// positional arguments, until the end or (when asked) the first positional.
class Reader {
public:
    // Keeps views and a reference, not copies, so the arguments, tables and options must outlive
    // the Reader.
    Reader(std::span<const std::string> args, std::span<const std::span<const OptionRow>> tables,
           CommandOptions& options)
        : m_args(args), m_tables(tables), m_options(options) {}

    // The index after the last argument read; nothing after a message.
    std::optional<std::size_t> Read(bool stopAtPositional, std::string& error) {
        bool optionsEnded = false;
        std::size_t i = 0;
        for (; i < m_args.size(); ++i) {
            const std::string& arg = m_args[i];
            // Only the first "--" is dropped; a later one is a positional argument like any other
            // word.
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (optionsEnded || !IsOption(arg)) {
                // Leaves i on the positional argument, unread, so the caller finds the command's
                // name at the returned index.
                if (stopAtPositional) break;
                m_options.arguments.push_back(arg);
                continue;
            }
            if (!TakeOption(i, error)) return std::nullopt;
        }
        return i;
    }

private:
    // The option at i, and its value; i moves past a value taken from the next argument.
    bool TakeOption(std::size_t& i, std::string& error) {
        std::string_view arg = m_args[i];
        std::size_t equals = arg.find('=');
        // Splits at the first "=": "--root=a=b" gives the flag "--root" and the value "a=b".
        // Without one, equals is npos and the flag is the whole word.
        std::string_view flag = arg.substr(0, equals);
        const OptionRow* row = FindRow(m_tables, flag);
        if (!row) {
            error = "unknown option " + std::string(flag);
            return false;
        }
        if (equals != std::string_view::npos) {
            if (row->value.empty()) {
                error = std::string(flag) + " takes no value";
                return false;
            }
            return row->take(m_options, arg.substr(equals + 1), error);
        }
        if (row->value.empty()) return row->take(m_options, "", error);
        bool next = i + 1 < m_args.size();
        // take may change the options before it refuses a value, so it is tried on a copy that is
        // kept only on success. A refused word is not consumed: the row gets an empty value and
        // Read meets the word again as a positional argument.
        if (row->optionalValue) {
            // The next argument is the value only when it is one.
            CommandOptions trial = m_options;
            std::string ignored;
            if (next && !IsOption(m_args[i + 1]) && row->take(trial, m_args[i + 1], ignored)) {
                m_options = std::move(trial);
                ++i;
                return true;
            }
            return row->take(m_options, "", error);
        }
        if (!next) {
            error = std::string(flag) + " needs a value (" + std::string(row->value) + ")";
            return false;
        }
        // A required value is taken as it stands, even when it starts with a dash. Moving i here
        // keeps Read from reading it a second time.
        return row->take(m_options, m_args[++i], error);
    }

    std::span<const std::string> m_args;
    std::span<const std::span<const OptionRow>> m_tables;
    CommandOptions& m_options;
};

// With one required and one optional argument, counts of 1 and 2 fit. A repeatable last argument
// lifts the upper limit.
bool ArgumentsFit(const CommandRow& command, std::size_t count) {
    std::size_t required = static_cast<std::size_t>(std::count_if(
        command.arguments.begin(), command.arguments.end(), [](const ArgumentRow& row) { return !row.optional; }));
    bool open = !command.arguments.empty() && command.arguments.back().repeatable;
    return count >= required && (open || count <= command.arguments.size());
}

}  // namespace

bool ParseCommandLine(const CommandRow& command, std::span<const std::string> args, CommandOptions& options,
                      std::string& error) {
    std::vector<std::span<const OptionRow>> tables = {command.options};
    if (command.takesHostOptions) tables.push_back(HostOptionRows());
    // Arguments can be counted only after the whole line is read, since options may stand between
    // them.
    if (!Reader(args, tables, options).Read(false, error)) return false;
    if (ArgumentsFit(command, options.arguments.size())) return true;
    error = "expects " + std::string(command.expects);
    return false;
}

std::optional<std::size_t> ParseProgramOptions(std::span<const std::string> args, CommandOptions& options,
                                               std::string& error) {
    const std::span<const OptionRow> tables[] = {ProgramOptionRows()};
    return Reader(args, tables, options).Read(true, error);
}

// Accepts a whole number from 1 to largest and leaves value untouched otherwise. from_chars stops
// at the first character it cannot use, so "12x" would read as 12; comparing ptr with the end
// refuses it. With largest 100, "100" passes and "0", "101" and an empty text do not, and a number
// too big for int is caught through ec.
bool ParseCount(std::string_view text, int largest, int& value) {
    const char* end = text.data() + text.size();
    int number = 0;
    auto result = std::from_chars(text.data(), end, number);
    if (text.empty() || text.front() == '-' || result.ec != std::errc() || result.ptr != end || number < 1 ||
        number > largest)
        return false;
    value = number;
    return true;
}

}  // namespace tunedock::host
