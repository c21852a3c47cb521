// Publishing a player's project as a whole site: the page, the player
// script and the playlist's local media, with progress and a summary.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/host_options.h"
#include "host/module_loader.h"
#include "host/site/analysis_progress.h"
#include "host/site/page_assembly.h"

namespace tunedock::host {

// Used when no --rule is given: the script under js/, audio under media/,
// pictures under images/.
const std::vector<std::string>& DefaultPublishRules();

struct SiteOptions {
    HostOptions host;
    std::string siteFolder;
    // The pages this publish writes, each with the player; the site's other
    // files and pages stay.
    std::vector<PageOptions> pages = {PageOptions()};
    std::vector<int> breakpoints;
    bool quiet = false;
};

struct SiteReport {
    int filesWritten = 0;
    std::uintmax_t bytesWritten = 0;
    std::vector<std::string> pagePaths;  // in the order of the options' pages
    AnalysisCounts analysis;
};

// Loads the project through the module, writes the pages (SITE/index.html
// unless told), the script and the media, each file once however many pages
// there are. Progress and warnings go to `progress` (unless quiet). False and
// a message when the project cannot be loaded or the folder written; the
// project is checked before anything is written.
bool PublishSite(const Module& module, const std::string& projectPath, SiteOptions options, std::ostream& progress,
                 SiteReport& report, std::string& error);

// "a", "a and b", "a, b and c".
std::string JoinedInWords(const std::vector<std::string>& items);

// "768,480" to widths; false for anything but positive whole numbers.
bool ParseBreakpointList(const std::string& text, std::vector<int>& widths);

// 1536 -> "1.5 KB".
std::string ReadableSize(std::uintmax_t bytes);

}  // namespace tunedock::host
