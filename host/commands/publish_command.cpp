// tunedock publish PROJECT SITE_DIR [host options] [--element-id ID]
// [--breakpoints 768,480] [--title TEXT] [--quiet]: a complete site with the
// project's player.
#include <ostream>

#include "host/commands/commands.h"
#include "host/session.h"
#include "host/site/site_publisher.h"
#include "host/terminal_text.h"

namespace tunedock::host {

int RunPublish(CommandContext& context, const Command&, const CommandOptions& options) {
    SiteOptions site;
    site.host = options.host;
    site.siteFolder = options.arguments[1];
    site.page = options.page;
    site.breakpoints = options.breakpoints;
    site.quiet = options.quiet;

    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    SiteReport report;
    std::string error;
    if (!PublishSite(*module, options.arguments[0], site, context.err, report, error)) return Fail(context, error);
    context.out << "Published " << report.filesWritten << " files (" << ReadableSize(report.bytesWritten)
                << "): " << ShownOnTerminal(report.pagePath) << "\n"
                << AnalysisSummaryLine(report.analysis);
    return kExitOk;
}

}  // namespace tunedock::host
