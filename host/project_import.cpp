/*
 * Imports music into a player and saves its project while the import is still running.
 * ImportAndSave first has CheckProjectWritable test the destination folder, then sets up an
 * interrupt handler and passes a SavingObserver to the module's importTracks. The observer's
 * OnCommit stores the player through the caller's ProjectChange and returns whether that worked.
 * Its summary and error strings carry the outcome back once importTracks returns. The project must
 * already be opened, since Save writes to the target that Open set.
 */
#include "host/project_import.h"

#include <unistd.h>

#include <filesystem>

#include "host/interrupts.h"
#include "host/project_file.h"
#include "host/terminal_text.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

namespace fs = std::filesystem;

std::string CountedText(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Keeps references only, so the player, import, project and stream must outlive it. A failed save
// and OnFailed write the same error string, so the later message wins.
class SavingObserver : public CImportObserver {
public:
    SavingObserver(CArdvaneExtension& player, const ProjectImport& import, ProjectChange& project, std::ostream& err)
        : m_player(player), m_import(import), m_project(project), m_err(err) {}

    void OnProgress(const char16_t* path, int number, int total) override {
        if (m_import.quiet || total <= kProgressThreshold) return;
        m_err << "[" << number << "/" << total << "] " << ShownOnTerminal(ToUtf8(ArgText(path))) << "\n";
    }
    void OnSkipped(const char16_t* path, const char16_t* reason) override {
        m_err << "tunedock: skipped " << ShownOnTerminal(ToUtf8(ArgText(path))) << ": "
              << ShownOnTerminal(ToUtf8(ArgText(reason))) << "\n";
    }
    // Serializes the player at this moment, so only what it holds by now reaches the project file.
    bool OnCommit() override { return m_project.Save(StoredBytes(m_player), error); }
    void OnFailed(const char16_t* message) override { error = ToUtf8(ArgText(message)); }
    void OnFinished(int tracksAdded, int coversWritten, int filesSkipped) override {
        summary = CountedText(tracksAdded, "track", "tracks") + " added, " +
                  CountedText(coversWritten, "cover", "covers") + " written, " +
                  CountedText(filesSkipped, "file", "files") + " skipped";
    }

    std::string summary;
    std::string error;

private:
    CArdvaneExtension& m_player;
    const ProjectImport& m_import;
    ProjectChange& m_project;
    std::ostream& m_err;
};

}  // namespace

bool CheckProjectWritable(const std::string& projectPath, std::string& error) {
    std::error_code failure;
    // Made absolute because a bare file name has an empty parent path.
    fs::path folder = fs::absolute(projectPath, failure).parent_path();
    if (fs::is_directory(projectPath, failure)) {
        error = projectPath + ": is a folder, not a project file";
        return false;
    }
    // The nearest part of the path that exists tells why the folder is not there.
    for (fs::path part = folder; !part.empty(); part = part.parent_path()) {
        // A missing part moves the search up: with /music a plain file, /music/a/b and /music/a
        // are not found, then /music is named in the message.
        fs::file_status status = fs::status(part, failure);
        if (fs::is_directory(status)) break;
        if (fs::exists(status)) {
            error = projectPath + ": cannot write: " + part.string() + " is a file, not a folder";
            return false;
        }
        // The root is its own parent, so without this test the loop would never end there.
        if (part == part.parent_path()) break;
    }
    if (!fs::is_directory(folder, failure)) {
        error = projectPath + ": cannot write: the folder " + folder.string() + " does not exist";
        return false;
    }
    // Saving makes a temporary file in this folder and renames it, which needs write and search
    // permission on the folder itself.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = projectPath + ": cannot write: the folder " + folder.string() + " is not writable";
        return false;
    }
    return true;
}

bool ImportAndSave(const Module& module, CArdvaneExtension& player, const ProjectImport& import, ProjectChange& project,
                   std::ostream& err, std::string& summary, std::string& error) {
    if (!CheckProjectWritable(import.projectPath, error)) return false;
    StringArray paths;
    for (const std::string& path : import.paths) paths.push_back(FromUtf8(path));
    std::error_code failure;
    std::u16string covers = FromUtf8((fs::absolute(import.projectPath, failure).parent_path() / "covers/").string());
    // An interrupted import leaves none of its temporary files (covers, the project).
    const std::string projectFolder = fs::absolute(import.projectPath, failure).parent_path().string();
    OnInterrupt interrupted([projectFolder] {
        disk::RemoveTemporaries(projectFolder, false, disk::IsOwnTemporary);
        disk::RemoveTemporaries(projectFolder + "/covers", false, disk::IsOwnTemporary);
    });
    SavingObserver observer(player, import, project, err);
    int done = module.Operations().importTracks(&player, paths, covers.c_str(), import.recursive ? IMPORT_RECURSIVE : 0,
                                                &observer);
    if (!done) {
        // The fallback keeps the message from being empty when importTracks returns 0 and the
        // observer was given no reason.
        error = observer.error.empty() ? import.projectPath + ": the import was taken back" : observer.error;
        return false;
    }
    summary = observer.summary;
    return true;
}

}  // namespace tunedock::host
