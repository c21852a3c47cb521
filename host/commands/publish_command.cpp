// tunedock publish PROJECT SITE_DIR [host options] [--element-id ID]
// [--breakpoints 768,480] [--page FILE] [--title TEXT] [--content FILE]
// [--quiet]: a complete site with the project's player, or one more page of it.
#include <ostream>
#include <utility>

#include "host/commands/commands.h"
#include "host/session.h"
#include "host/site/page_content.h"
#include "host/site/site_publisher.h"
#include "host/terminal_text.h"

namespace tunedock::host {

int RunPublish(CommandContext& context, const Command&, const CommandOptions& options) {
    SiteOptions site;
    site.host = options.host;
    site.siteFolder = options.arguments[1];
    site.pages = {options.page};
    site.breakpoints = options.breakpoints;
    site.quiet = options.quiet;
    std::string error;
    if (!options.contentFile.empty()) {
        std::string content;
        if (!ReadPageContent(options.contentFile, content, error)) return Fail(context, error);
        site.pages[0].content = std::move(content);
    }

    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    SiteReport report;
    if (!PublishSite(*module, options.arguments[0], site, context.err, report, error)) return Fail(context, error);
    context.out << "Published " << report.filesWritten << " files (" << ReadableSize(report.bytesWritten)
                << "): " << ShownOnTerminal(JoinedInWords(report.pagePaths)) << "\n"
                << AnalysisSummaryLine(report.analysis);
    return kExitOk;
}

}  // namespace tunedock::host
