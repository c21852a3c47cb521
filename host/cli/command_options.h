// A command line as the rows parse it: the positional arguments in order and
// every option's value in its field. Each field is written by the rows of
// the options that set it (host/commands/command_table.cpp and
// host/cli/command_rows.cpp) and read by the commands that take them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/host_options.h"
#include "host/site/page_assembly.h"

namespace tunedock::host {

struct CommandOptions {
    std::vector<std::string> arguments;
    HostOptions host;  // --id, --font-library, --rule, ...

    // new
    bool force = false;
    bool replacePlaylist = false;     // --track or --no-tracks was given
    std::vector<std::string> tracks;  // AUDIO|TITLE|ARTIST|COVER|GENRE
    std::string fromFolder;
    // new --from-folder, add, publish, demo
    bool recursive = false;
    bool quiet = false;
    // preview
    int width = 800;
    int height = 120;
    int dotsPerInch = 96;
    // serve, demo --serve [PORT]
    bool serve = false;
    std::optional<int> port;
    // demo
    int trackCount = 0;  // 0: the five made
    // publish
    PageOptions page;
    std::string contentFile;  // --content: the page's own HTML
    std::vector<int> breakpoints;
    // before the command
    std::string modulePath;
    bool help = false;
    bool version = false;
};

}  // namespace tunedock::host
