// tunedock new PROJECT [--force] [--track LINE]... [--no-tracks]
//                      [--from-folder DIR [--recursive] [--quiet]]: a project
// file holding one new player, with the sample playlist, the given one, or
// one read from a folder of music files.
#include <filesystem>
#include <ostream>

#include "host/commands/commands.h"
#include "host/project_file.h"
#include "host/project_import.h"
#include "host/session.h"
#include "host/terminal_text.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

// Options that only go together, checked once the command line is read.
bool CheckCombination(const CommandOptions& options, std::string& error) {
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
int NewFromFolder(CommandContext& context, const Module& module, CArdvaneExtension& player,
                  const CommandOptions& options, ProjectChange& project) {
    std::error_code failure;
    if (!std::filesystem::is_directory(options.fromFolder, failure))
        return Fail(context, options.fromFolder + ": not a folder");
    player.m_arrTracks.clear();
    ProjectImport import{{options.fromFolder}, project.Path(), options.recursive, options.quiet};
    std::string summary;
    std::string error;
    if (!ImportAndSave(module, player, import, project, context.err, summary, error)) return Fail(context, error);
    context.out << "Created " << ShownOnTerminal(project.Path()) << " with one new player\n" << summary << "\n";
    return kExitOk;
}

}  // namespace

int RunNew(CommandContext& context, const Command& command, const CommandOptions& options) {
    std::string error;
    if (!CheckCombination(options, error)) return UsageError(context, command, error);
    const std::string& path = options.arguments[0];
    ProjectChange project;
    auto presence = options.force ? ProjectPresence::kMayExist : ProjectPresence::kMustNotExist;
    if (!project.Open(path, presence, context.err, error)) return Fail(context, error);
    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    Player player = NewPlayer(*module, error);
    if (!player) return Fail(context, error);
    if (!options.fromFolder.empty()) return NewFromFolder(context, *module, *player, options, project);
    // The playlist is a setting like any other; a host's property sheet edits it the same way.
    if (options.replacePlaylist) {
        player->m_arrTracks.clear();
        for (const std::string& track : options.tracks) player->m_arrTracks.push_back(FromUtf8(track));
    }
    if (!project.Save(StoredBytes(*player), error)) return Fail(context, error);
    context.out << "Created " << ShownOnTerminal(path) << " with one new player (" << player->m_arrTracks.size()
                << (player->m_arrTracks.size() == 1 ? " track)\n" : " tracks)\n");
    return kExitOk;
}

}  // namespace tunedock::host
