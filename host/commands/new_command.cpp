// tunedock new PROJECT [--force] [--track LINE]... [--no-tracks]
//                      [--from-folder DIR [--recursive] [--quiet]]: a project
// file holding one new player, with the sample playlist, the given one, or
// one read from a folder of music files.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "host/commands/commands.h"
#include "host/project_file.h"
#include "host/project_import.h"
#include "host/session.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

struct NewOptions {
    bool force = false;
    bool replacePlaylist = false;
    StringArray tracks;
    std::string fromFolder;
    bool recursive = false;
    bool quiet = false;
    std::vector<std::string> rest;
};

bool ParseNewOptions(const std::vector<std::string>& args, NewOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--force") {
            options.force = true;
        } else if (args[i] == "--no-tracks") {
            options.replacePlaylist = true;
        } else if (args[i] == "--track") {
            if (i + 1 >= args.size()) {
                error = "--track needs a track line: AUDIO|TITLE|ARTIST|COVER|GENRE";
                return false;
            }
            options.replacePlaylist = true;
            options.tracks.push_back(FromUtf8(args[++i]));
        } else if (args[i] == "--from-folder") {
            if (i + 1 >= args.size()) {
                error = "--from-folder needs a folder of music files";
                return false;
            }
            options.fromFolder = args[++i];
        } else if (args[i] == "--recursive") {
            options.recursive = true;
        } else if (args[i] == "--quiet") {
            options.quiet = true;
        } else {
            options.rest.push_back(args[i]);
        }
    }
    if (options.fromFolder.empty() && (options.recursive || options.quiet)) {
        error = "--recursive and --quiet go with --from-folder";
        return false;
    }
    if (!options.fromFolder.empty() && options.replacePlaylist) {
        error = "--from-folder makes the playlist; it does not go with --track or --no-tracks";
        return false;
    }
    return true;
}

// The playlist from the folder's music files, the project saved with it.
int NewFromFolder(CommandContext& context, const Module& module, CArdvaneExtension& player, const NewOptions& options,
                  const std::string& path) {
    std::error_code failure;
    if (!std::filesystem::is_directory(options.fromFolder, failure))
        return Fail(context, options.fromFolder + ": not a folder");
    player.m_arrTracks.clear();
    ProjectImport import{{options.fromFolder}, path, options.recursive, options.quiet};
    std::string summary;
    std::string error;
    if (!ImportAndSave(module, player, import, context.err, summary, error)) return Fail(context, error);
    context.out << "Created " << path << " with one new player\n" << summary << "\n";
    return kExitOk;
}

}  // namespace

int RunNew(CommandContext& context, const Command& command) {
    NewOptions options;
    std::string error;
    if (!ParseNewOptions(context.args, options, error)) return UsageError(context, command, error);
    if (options.rest.size() != 1) return UsageError(context, command, "expects one project file");
    const std::string& path = options.rest[0];
    std::error_code failure;
    if (!options.force && std::filesystem::exists(path, failure))
        return Fail(context, path + ": already exists; use --force to replace it");
    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    Player player = NewPlayer(*module, error);
    if (!player) return Fail(context, error);
    if (!options.fromFolder.empty()) return NewFromFolder(context, *module, *player, options, path);
    // The playlist is a setting like any other; a host's property sheet edits it the same way.
    if (options.replacePlaylist) player->m_arrTracks = options.tracks;
    if (!SaveProject(*player, path, error)) return Fail(context, error);
    context.out << "Created " << path << " with one new player (" << player->m_arrTracks.size()
                << (player->m_arrTracks.size() == 1 ? " track)\n" : " tracks)\n");
    return kExitOk;
}

}  // namespace tunedock::host
