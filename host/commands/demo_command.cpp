// tunedock demo [SITE_DIR] [--serve [PORT]] [--quiet]: a project of five
// generated MP3 tracks whose tags and covers make the playlist, published with
// the host's defaults as a site of three linked pages, and served on request.
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/demo/demo_media.h"
#include "host/demo/demo_pages.h"
#include "host/interrupts.h"
#include "host/project_file.h"
#include "host/project_import.h"
#include "host/serve/static_server.h"
#include "host/session.h"
#include "host/site/site_publisher.h"
#include "host/terminal_text.h"
#include "platform/text.h"
#include "platform/track_line.h"

namespace tunedock::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultSiteFolder = "tunedock-demo";
constexpr int kDefaultPort = 8000;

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
int Serve(CommandContext& context, const std::string& site, std::optional<int> port) {
    ServeOptions serve{site, port.value_or(kDefaultPort)};
    StopOnInterrupt stop(StopServing);
    auto ready = [&](const std::string& address) {
        context.out << "Open " << address << " in a browser (Ctrl-C stops the server)" << std::endl;
    };
    std::string error;
    if (ServeFolder(serve, ready, error)) return kExitOk;
    if (port) return Fail(context, error);
    context.err << "tunedock: port " << kDefaultPort << " is taken; serving on a free port instead\n";
    serve.port = 0;
    if (!ServeFolder(serve, ready, error)) return Fail(context, error);
    return kExitOk;
}

}  // namespace

int RunDemo(CommandContext& context, const Command&, const CommandOptions& options) {
    std::string error;
    fs::path site = fs::path(options.arguments.empty() ? kDefaultSiteFolder : options.arguments[0]).lexically_normal();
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
    const std::string projectPath = (projectFolder / "player.tunedock").string();
    ProjectChange project;
    if (!project.Open(projectPath, ProjectPresence::kMayExist, context.err, error)) return Fail(context, error);
    std::string summary;
    ProjectImport import{{music.string()}, projectPath, false, true};
    if (!ImportAndSave(*module, *player, import, project, context.err, summary, error)) return Fail(context, error);
    if (options.trackCount > 0) {
        player->m_arrTracks = RepeatedPlaylist(player->m_arrTracks, options.trackCount);
        if (!project.Save(StoredBytes(*player), error)) return Fail(context, error);
    }
    if (!options.quiet)
        context.err << "Made " << ShownOnTerminal(projectPath) << " with five generated tracks: " << summary << "\n";

    SiteOptions publish;
    publish.siteFolder = site.string();
    publish.pages = DemoPages();
    publish.breakpoints = {768, 480};
    publish.quiet = options.quiet;
    SiteReport report;
    if (!PublishSite(*module, projectPath, publish, context.err, report, error)) return Fail(context, error);
    context.out << "Published " << report.filesWritten << " files (" << ReadableSize(report.bytesWritten)
                << "): " << ShownOnTerminal(JoinedInWords(report.pagePaths)) << "\n"
                << AnalysisSummaryLine(report.analysis);
    if (!options.serve) {
        context.out << "Serve it with: " << program_invocation_name << " serve " << ShownOnTerminal(site.string())
                    << "\n";
        return kExitOk;
    }
    return Serve(context, site.string(), options.port);
}

}  // namespace tunedock::host
