// The host's commands as rows: what each takes, as data, and the function
// that runs it. --help, `help COMMAND`, the manual page and the shell
// completion are all written from these rows.
#include <iostream>

#include "host/cli/option_values.h"
#include "host/commands/commands.h"
#include "host/option_parsing.h"
#include "host/terminal_text.h"

namespace tunedock::host {
namespace {

using enum ValueKind;

// The order of the argument rows is a contract with the command functions, which read
// options.arguments by index. RunCopyFiles, for example, takes arguments[0] as the project and
// arguments[1] as the site folder.
constexpr ArgumentRow kProject[] = {{"PROJECT", File}};
constexpr ArgumentRow kProjectAndSite[] = {{"PROJECT", File}, {"SITE_DIR", Folder}};

// Rows with an empty value name are switches, whose takers ignore the value passed to them. Both
// --track and --no-tracks set replacePlaylist, so either one takes the place of the sample tracks.
// The trailing true on --track goes with a taker that appends, one track for each time the option
// is given.
constexpr OptionRow kNewOptions[] = {
    {"--force", "", Text, "replace an existing project file", take::Switch<&CommandOptions::force>},
    {"--track", "AUDIO|TITLE|ARTIST|COVER|GENRE", Text, "a track of the playlist, in place of the sample tracks",
     take::Track, true},
    {"--no-tracks", "", Text, "start with an empty playlist", take::NoTracks},
    {"--from-folder", "DIR", Folder, "the playlist is the folder's music files, their tags and covers read",
     take::Text<&CommandOptions::fromFolder>},
    {"--recursive", "", Text, "with --from-folder, the music of sub-folders too",
     take::Switch<&CommandOptions::recursive>},
    {"--quiet", "", Text, "with --from-folder, no progress line per file", take::Switch<&CommandOptions::quiet>},
};

// RunAdd reads the first argument as the project and everything after it as paths, so PATH has to
// stay the last row and be the one that repeats.
constexpr ArgumentRow kAddArguments[] = {{"PROJECT", File}, {"PATH", File, false, true}};
constexpr OptionRow kAddOptions[] = {
    {"--recursive", "", Text, "the music of sub-folders too", take::Switch<&CommandOptions::recursive>},
    {"--quiet", "", Text, "no progress line per file", take::Switch<&CommandOptions::quiet>},
};

constexpr OptionRow kCopyFilesOptions[] = {
    {"--quiet", "", Text, "no progress line per analysed file", take::Switch<&CommandOptions::quiet>},
};

// RunEmit reads WHAT from arguments[0] and the project from arguments[1], so this command is the
// one where the project does not come first.
constexpr ArgumentRow kEmitArguments[] = {{"WHAT", Text}, {"PROJECT", File}};

constexpr ArgumentRow kPreviewArguments[] = {{"PROJECT", File}, {"OUT.png", File}};
// The defaults named in these help texts are only words; changing one here does not change what
// the command does. The upper limits that the takers enforce are the constants in option_values.h.
constexpr OptionRow kPreviewOptions[] = {
    {"--size", "WxH", Text, "the picture's size in pixels (800x120 unless told)", take::PictureSize},
    {"--dpi", "N", Number, "the dots per inch the preview is drawn for (96 unless told)", take::DotsPerInch},
};

constexpr ArgumentRow kSite[] = {{"SITE_DIR", Folder}};
constexpr OptionRow kServeOptions[] = {
    {"--port", "N", Number, "the port on 127.0.0.1 (8000 unless told; 0 picks a free one)", take::Port},
};

// --page and --element-id are checked while the command line is parsed, so a bad name is a usage
// error before any work starts. --content only has its path copied, so a file that cannot be read
// is not noticed at that stage.
constexpr OptionRow kPublishOptions[] = {
    {"--element-id", "ID", Text, "the id of the player's element on the page (tunedock1 unless told)", take::ElementId},
    {"--breakpoints", "768,480", Text, "the page's breakpoint widths in pixels, each with its own rules",
     take::Breakpoints},
    {"--page", "FILE", Text, "the page's file name in the site's folder (index.html unless told)", take::PageName},
    {"--title", "TEXT", Text, "the page's title", take::Title},
    {"--content", "FILE", File, "the page's own HTML, placed in the body before the player",
     take::Text<&CommandOptions::contentFile>},
    {"--quiet", "", Text, "no progress line per file", take::Switch<&CommandOptions::quiet>},
};

constexpr ArgumentRow kDemoArguments[] = {{"SITE_DIR", Folder, true}};
// The last true on --serve lets its value be left out, in which case ServeOnPort gets an empty
// text. The 8000 in the help repeats kDefaultPort of the demo command, so the two have to change
// together.
constexpr OptionRow kDemoOptions[] = {
    {"--serve", "PORT", Number, "serve the site afterwards (on 8000, or PORT, or a free port when it is taken)",
     take::ServeOnPort, false, true},
    {"--tracks", "N", Number, "a playlist of N tracks: the five made, again and again, numbered (to try long lists)",
     take::TrackCount},
    {"--quiet", "", Text, "no progress line per file", take::Switch<&CommandOptions::quiet>},
};

const Command kCommands[] = {
    {{"new",
      "create a project file holding one new player (the sample playlist, the given tracks, or a folder's music)",
      kProject, kNewOptions, false, "one project file",
      "An existing project file is kept unless --force is given. --from-folder reads MP3, FLAC, Ogg Vorbis, Opus, WAV "
      "and M4A files with their tags; embedded covers are written into covers/ beside the project.",
      "tunedock new my.tunedock --from-folder ~/Music/Album --recursive"},
     RunNew},
    {{"add", "append music files, or the music files of folders, to a project's playlist (tags and covers read)",
      kAddArguments, kAddOptions, false, "a project file and at least one file or folder", "",
      "tunedock add my.tunedock ~/Music/single.mp3"},
     RunAdd},
    {{"show",
      "print every stored setting and the playlist",
      kProject,
      {},
      true,
      "one project file",
      "",
      "tunedock show my.tunedock"},
     RunShow},
    {{"emit",
      "run one host call and print its answer",
      kEmitArguments,
      {},
      true,
      "WHAT and a project file",
      "WHAT is one of toolbar-text, description, display-mode, minimum-size, assets, html, css, head, "
      "breakpoint-css:WIDTH, svg:ICON, iconmap:FONT, glyph:FONT:ICON, family:FONT. The answer is printed as UTF-8, "
      "unchanged.",
      "tunedock emit css my.tunedock"},
     RunEmit},
    {{"copy-files", "write the player script and copy the local media into SITE_DIR", kProjectAndSite,
      kCopyFilesOptions, true, "a project file and a site folder", "", ""},
     RunCopyFiles},
    {{"preview", "draw the player's design-time preview into a PNG file (800x120 at 96 dpi by default)",
      kPreviewArguments, kPreviewOptions, true, "a project file and a PNG file", "",
      "tunedock preview my.tunedock my.png --size 1200x300"},
     RunPreview},
    {{"edit",
      "open the property sheet on the player; OK saves the project",
      kProject,
      {},
      true,
      "one project file",
      "Needs a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM).",
      "tunedock edit my.tunedock"},
     RunEdit},
    {{"serve", "serve a published site on 127.0.0.1 (port 8000; 0 picks a free one)", kSite, kServeOptions, false,
      "one site folder", "", "tunedock serve site --port 8080"},
     RunServe},
    {{"publish", "publish a complete site: a page, the player script and the playlist's local media", kProjectAndSite,
      kPublishOptions, true, "a project file and a site folder",
      "The new site is built beside the old one and takes its place at one instant, only when every file it links "
      "was written; a file that cannot be published is named with the reason, the old site stays as it was and the "
      "exit status is 1. A second publish into the same site waits for the first. Publishing another --page into the "
      "same site keeps its other pages, and the files that did not change are not written again. Without --content "
      "the page's body holds the title as its heading.",
      "tunedock publish my.tunedock site --page about.html --title About --content about-body.html"},
     RunPublish},
    {{"demo", "make a project of five generated tracks, publish it (into tunedock-demo) and optionally serve it",
      kDemoArguments, kDemoOptions, false, "at most one site folder",
      "The site has three linked pages (index.html, about.html and links.html), each with the player, so the music "
      "can be heard going on from page to page.",
      "tunedock demo demo/site --serve"},
     RunDemo},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

// Copying each Command into a CommandRow drops the run pointer, which leaves just the data that
// the documentation writers need.
std::vector<CommandRow> CommandRows() { return {std::begin(kCommands), std::end(kCommands)}; }

// The match is exact, so "Show" or "sho" gives null. The pointer refers to the static table and
// stays valid for the whole run.
const Command* FindCommand(std::string_view name) {
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

// The parse comes first, and a command's function is not entered when it fails. Functions may
// therefore rely on options that already passed their takers.
int RunCommand(CommandContext& context, const Command& command) {
    CommandOptions options;
    std::string error;
    if (!ParseCommandLine(command, context.args, options, error)) return UsageError(context, command, error);
    // The module path comes from the context and is set after the parse, replacing whatever the
    // field held.
    options.modulePath = context.modulePath;
    // The row itself is handed on so that a function can still report a usage error for rules the
    // rows cannot express, as RunEmit does for an unknown WHAT.
    return command.run(context, command, options);
}

// Messages can carry file names and arguments typed by the user, so they go through
// ShownOnTerminal before they are printed. Returning the status lets a caller report and leave in
// one statement.
int Fail(CommandContext& context, const std::string& message, int status) {
    context.err << "tunedock: " << ShownOnTerminal(message) << "\n";
    return status;
}

// The usage line is built from the command's own row, so it follows when arguments or options
// change.
int UsageError(CommandContext& context, const Command& command, const std::string& message) {
    context.err << "tunedock " << command.name << ": " << ShownOnTerminal(message) << "\n"
                << "usage: tunedock " << command.name << " " << UsageOf(command) << "\n";
    return kExitUsage;
}

}  // namespace tunedock::host
