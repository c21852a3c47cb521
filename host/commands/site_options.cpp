#include "host/commands/site_options.h"

namespace tunedock::host {

const char* const kSiteOptionsUsage = "[--element-id ID] [--breakpoints 768,480] [--title TEXT] [--quiet]";

bool ParseSiteOptions(std::vector<std::string>& args, SiteOptions& options, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (name != "--element-id" && name != "--breakpoints" && name != "--title") {
            rest.push_back(name);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (name == "--element-id") {
            if (!IsUsableElementId(value)) {
                error = "--element-id needs a letter followed by letters, digits, '-' or '_', not '" + value + "'";
                return false;
            }
            options.page.elementId = value;
        } else if (name == "--breakpoints") {
            if (!ParseBreakpointList(value, options.breakpoints)) {
                error = "--breakpoints needs widths in pixels separated by commas, for example 768,480, not '" +
                        value + "'";
                return false;
            }
        } else {
            options.page.title = value;
        }
    }
    args = std::move(rest);
    return true;
}

}  // namespace tunedock::host
