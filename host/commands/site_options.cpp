/*
 * Picks the shared site options out of the argument list and stores them in the caller's
 * SiteOptions. An option that is not given leaves its field as it was, so values set beforehand
 * survive.
 */
#include "host/commands/site_options.h"

#include "host/option_parsing.h"

namespace tunedock::host {

bool ParseSiteOptions(std::vector<std::string>& args, SiteOptions& options, std::string& error) {
    // TakeSwitch stands first so that it runs, and takes the switch out of args, even when quiet
    // is already true.
    options.quiet = TakeSwitch(args, "--quiet") || options.quiet;
    return TakeValueOptions(
        args,
        {
            {"--element-id",
             [&](const std::string& value, std::string& problem) {
                 // Checked before it is stored, so a refused id leaves elementId unchanged.
                 if (!IsUsableElementId(value)) {
                     problem =
                         "--element-id needs a letter followed by letters, digits, '-' or '_', not '" + value + "'";
                     return false;
                 }
                 options.page.elementId = value;
                 return true;
             }},
            {"--breakpoints",
             [&](const std::string& value, std::string& problem) {
                 if (ParseBreakpointList(value, options.breakpoints)) return true;
                 problem = "--breakpoints needs widths in pixels separated by commas, for example 768,480, not '" +
                           value + "'";
                 return false;
             }},
            {"--title",
             [&](const std::string& value, std::string&) {
                 options.page.title = value;
                 return true;
             }},
        },
        error);
}

}  // namespace tunedock::host
