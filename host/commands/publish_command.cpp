// tunedock publish PROJECT SITE_DIR [host options] [--element-id ID]
// [--breakpoints 768,480] [--title TEXT] [--quiet]: a complete site with the
// project's player.
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/commands/site_options.h"
#include "host/session.h"
#include "host/site/site_publisher.h"

namespace tunedock::host {

int RunPublish(CommandContext& context, const Command& command) {
    SiteOptions options;
    std::string error;
    if (!ParseHostOptions(context.args, options.host, error) || !ParseSiteOptions(context.args, options, error))
        return UsageError(context, command, error);
    for (const std::string& arg : context.args)
        if (arg.rfind("--", 0) == 0) return UsageError(context, command, "unknown option " + arg);
    if (context.args.size() != 2) return UsageError(context, command, "expects a project file and a site folder");
    options.siteFolder = context.args[1];

    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    SiteReport report;
    if (!PublishSite(*module, context.args[0], options, context.err, report, error)) return Fail(context, error);
    context.out << "Published " << report.filesWritten << " files (" << ReadableSize(report.bytesWritten)
                << "): " << report.pagePath << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
