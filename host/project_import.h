// Adding music files to a player and storing its project, as "new
// --from-folder", "add" and the demo do: progress and skipped files on
// standard error, the counts on the last line, and nothing left behind when
// the project cannot be written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <tunedock/extension.h>

#include "host/module_loader.h"
#include "host/project_file.h"

namespace tunedock::host {

struct ProjectImport {
    std::vector<std::string> paths;  // files and folders
    std::string projectPath;         // covers go into covers/ beside it
    bool recursive = false;
    bool quiet = false;  // no progress lines
};

// Progress lines appear only for imports of more than this many files.
constexpr int kProgressThreshold = 20;

// One line naming the trouble when the project cannot be written at its
// path (a folder that is missing, not writable, or under a plain file).
bool CheckProjectWritable(const std::string& projectPath, std::string& error);

// Imports into player and saves it into the project (opened for the change
// by the caller). summary: the counts line. False and a message when nothing
// was changed on disk: the project cannot be written, or the import failed.
bool ImportAndSave(const Module& module, CArdvaneExtension& player, const ProjectImport& import, ProjectChange& project,
                   std::ostream& err, std::string& summary, std::string& error);

}  // namespace tunedock::host
