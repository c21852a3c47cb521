// tunedock new PROJECT [--force] [--track LINE]... [--no-tracks]: a project
// file holding one new player, with the sample playlist or the given one.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "host/commands/commands.h"
#include "host/project_file.h"
#include "host/session.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

struct NewOptions {
    bool force = false;
    bool replacePlaylist = false;
    StringArray tracks;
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
        } else {
            options.rest.push_back(args[i]);
        }
    }
    return true;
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
    // The playlist is a setting like any other; a host's property sheet edits it the same way.
    if (options.replacePlaylist) player->m_arrTracks = options.tracks;
    if (!SaveProject(*player, path, error)) return Fail(context, error);
    context.out << "Created " << path << " with one new player (" << player->m_arrTracks.size()
                << (player->m_arrTracks.size() == 1 ? " track)\n" : " tracks)\n");
    return kExitOk;
}

}  // namespace tunedock::host
