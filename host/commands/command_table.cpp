#include <iostream>

#include "host/commands/commands.h"

namespace tunedock::host {
namespace {

const Command kCommands[] = {
    {"new",
     "PROJECT [--force] [--track AUDIO|TITLE|ARTIST|COVER|GENRE]... [--no-tracks] [--from-folder DIR [--recursive] "
     "[--quiet]]",
     "create a project file holding one new player (the sample playlist, the given tracks, or a folder's music)",
     RunNew},
    {"add", "PROJECT PATH... [--recursive] [--quiet]",
     "append music files, or the music files of folders, to a project's playlist (tags and covers read)", RunAdd},
    {"show", "PROJECT [host options]", "print every stored setting and the playlist", RunShow},
    {"emit", "WHAT PROJECT [host options]", "run one host call and print its answer", RunEmit},
    {"copy-files", "PROJECT SITE_DIR [host options]", "write the player script and copy the local media into SITE_DIR",
     RunCopyFiles},
    {"preview", "PROJECT OUT.png [--size WxH] [--dpi N] [host options]",
     "draw the player's design-time preview into a PNG file (800x120 at 96 dpi by default)", RunPreview},
    {"edit", "PROJECT [host options]", "open the property sheet on the player; OK saves the project", RunEdit},
    {"serve", "SITE_DIR [--port N]", "serve a published site on 127.0.0.1 (port 8000; 0 picks a free one)", RunServe},
    {"publish", "PROJECT SITE_DIR [host options] [--element-id ID] [--breakpoints 768,480] [--title TEXT] [--quiet]",
     "publish a complete site: index.html, the player script and the playlist's local media", RunPublish},
    {"demo", "[SITE_DIR] [--serve [PORT]] [--quiet]",
     "make a project of five generated tracks, publish it (into tunedock-demo) and optionally serve it", RunDemo},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

int Fail(CommandContext& context, const std::string& message, int status) {
    context.err << "tunedock: " << message << "\n";
    return status;
}

int UsageError(CommandContext& context, const Command& command, const std::string& message) {
    context.err << "tunedock " << command.name << ": " << message << "\n"
                << "usage: tunedock " << command.name << " " << command.usage << "\n";
    return kExitUsage;
}

}  // namespace tunedock::host
