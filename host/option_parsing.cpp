#include "host/option_parsing.h"

#include <algorithm>
#include <charconv>

namespace tunedock::host {

bool TakeValueOptions(std::vector<std::string>& args, std::initializer_list<ValueOption> options, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto option = std::find_if(options.begin(), options.end(),
                                   [&](const ValueOption& candidate) { return args[i] == candidate.name; });
        if (option == options.end()) {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = std::string(option->name) + " needs a value";
            return false;
        }
        if (!option->take(args[++i], error)) return false;
    }
    args = std::move(rest);
    return true;
}

bool TakeSwitch(std::vector<std::string>& args, const std::string& name) { return std::erase(args, name) > 0; }

bool ParseCount(std::string_view text, int largest, int& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && text.front() != '-' && result.ec == std::errc() && result.ptr == end && value >= 1 &&
           value <= largest;
}

}  // namespace tunedock::host
