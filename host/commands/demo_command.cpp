// tunedock demo [SITE_DIR] [--serve [PORT]] [--quiet]: a project of five
// generated MP3 tracks whose tags and covers make the playlist, published with the host's defaults, and
// served on request.
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/commands/site_options.h"
#include "host/demo/demo_media.h"
#include "host/option_parsing.h"
#include "host/project_file.h"
#include "host/project_import.h"
#include "host/session.h"
#include "host/site/site_publisher.h"
#include "host/static_server.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "platform/track_line.h"

namespace tunedock::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultSiteFolder = "tunedock-demo";
constexpr int kDefaultPort = 8000;

struct DemoOptions {
    std::string site = kDefaultSiteFolder;
    bool serve = false;
    int port = kDefaultPort;
    bool quiet = false;
    int tracks = 0;  // 0: the five made, otherwise the playlist is that long
};

// The longest playlist a demo makes: enough to try a very long list.
constexpr int kMostDemoTracks = 100000;

bool ParseDemoOptions(const std::vector<std::string>& args, DemoOptions& options, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--quiet") {
            options.quiet = true;
        } else if (args[i] == "--tracks") {
            if (i + 1 >= args.size() || !ParseCount(args[i + 1], kMostDemoTracks, options.tracks)) {
                error = "--tracks needs a number of tracks from 1 to " + std::to_string(kMostDemoTracks);
                return false;
            }
            ++i;
        } else if (args[i] == "--serve") {
            options.serve = true;
            if (i + 1 < args.size() && ParsePortNumber(args[i + 1], options.port)) ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            error = "unknown option " + args[i];
            return false;
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.size() > 1) {
        error = "expects at most one site folder";
        return false;
    }
    if (!rest.empty()) options.site = rest[0];
    return true;
}

// The five tracks as tagged MP3 files in music/; answers that folder.
bool WriteDemoMedia(const fs::path& folder, fs::path& music, std::string& error) {
    music = fs::absolute(folder / "music");
    std::error_code failure;
    fs::create_directories(music, failure);
    if (failure) {
        error = music.string() + ": cannot make the folder: " + failure.message();
        return false;
    }
    const auto& tracks = DemoTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (!WriteDemoTrack((music / (tracks[i].fileStem + ".mp3")).string(), static_cast<int>(i), error)) return false;
    return true;
}

// The made tracks again and again, each repeat numbered in its title, until
// the playlist holds count tracks (or the first count of them).
StringArray RepeatedPlaylist(const StringArray& made, int count) {
    StringArray tracks;
    if (made.empty()) return tracks;
    tracks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TrackFields fields = SplitTrackLine(made[static_cast<std::size_t>(i) % made.size()]);
        const std::size_t round = static_cast<std::size_t>(i) / made.size();
        if (round > 0) fields[kTrackTitle] += u" (" + FromAscii(std::to_string(round + 1)) + u")";
        tracks.push_back(JoinTrackLine(fields));
    }
    return tracks;
}

// Serves the site; a taken default port gives way to a free one.
int Serve(CommandContext& context, const DemoOptions& options) {
    ServeOptions serve{options.site, options.port};
    auto ready = [&](const std::string& address) {
        context.out << "Open " << address << " in a browser (Ctrl-C stops the server)" << std::endl;
    };
    std::string error;
    if (ServeFolder(serve, ready, error)) return kExitOk;
    if (options.port != kDefaultPort) return Fail(context, error);
    context.err << "tunedock: port " << kDefaultPort << " is taken; serving on a free port instead\n";
    serve.port = 0;
    if (!ServeFolder(serve, ready, error)) return Fail(context, error);
    return kExitOk;
}

}  // namespace

int RunDemo(CommandContext& context, const Command& command) {
    DemoOptions demo;
    std::string error;
    if (!ParseDemoOptions(context.args, demo, error)) return UsageError(context, command, error);
    fs::path site = fs::path(demo.site).lexically_normal();
    if (site.has_filename() == false) site = site.parent_path();
    const fs::path projectFolder = site.string() + "-project";

    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    Player player = NewPlayer(*module, error);
    if (!player) return Fail(context, error);
    fs::path music;
    if (!WriteDemoMedia(projectFolder, music, error)) return Fail(context, error);
    // The playlist comes from the files' tags, as "new --from-folder" makes it.
    player->m_arrTracks.clear();
    const std::string project = (projectFolder / "player.tunedock").string();
    std::string summary;
    ProjectImport import{{music.string()}, project, false, true};
    if (!ImportAndSave(*module, *player, import, context.err, summary, error)) return Fail(context, error);
    if (demo.tracks > 0) {
        player->m_arrTracks = RepeatedPlaylist(player->m_arrTracks, demo.tracks);
        if (!SaveProject(*player, project, error)) return Fail(context, error);
    }
    if (!demo.quiet) context.err << "Made " << project << " with five generated tracks: " << summary << "\n";

    SiteOptions options;
    options.siteFolder = site.string();
    options.page.title = "Tunedock demo";
    options.breakpoints = {768, 480};
    options.quiet = demo.quiet;
    std::vector<std::string> noOptions;  // the host's defaults: Font Awesome from Debian's folder
    ParseHostOptions(noOptions, options.host, error);
    SiteReport report;
    if (!PublishSite(*module, project, options, context.err, report, error)) return Fail(context, error);
    context.out << "Published " << report.filesWritten << " files (" << ReadableSize(report.bytesWritten)
                << "): " << report.pagePath << "\n";
    if (!demo.serve) {
        context.out << "Serve it with: " << program_invocation_name << " serve " << site.string() << "\n";
        return kExitOk;
    }
    return Serve(context, demo);
}

}  // namespace tunedock::host
