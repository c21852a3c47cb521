// Command-line options of the host's commands: those that take a value
// ("--dpi 144") and plain switches ("--quiet"). Each is moved out of the
// arguments; the others stay, in order, for the command to read.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tunedock::host {

struct ValueOption {
    const char* name;
    // Takes the value; false and a message for one the option cannot take.
    std::function<bool(const std::string& value, std::string& error)> take;
};

// False and a message for an option without its value or with a bad one.
bool TakeValueOptions(std::vector<std::string>& args, std::initializer_list<ValueOption> options, std::string& error);

// A whole number from 1 to largest, digits only.
bool ParseCount(std::string_view text, int largest, int& value);

// Whether the switch was given (every occurrence is taken out).
bool TakeSwitch(std::vector<std::string>& args, const std::string& name);

}  // namespace tunedock::host
