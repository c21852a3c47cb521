// tunedock edit PROJECT: the property sheet on the project's player, as a
// designer opens it; what OK changed is saved, Cancel leaves the file alone.
// The project stays locked while the sheet is open, so a change made
// meanwhile by another run waits for it instead of being lost.
#include <QApplication>
#include <ostream>

#include "host/commands/commands.h"
#include "host/gui_application.h"
#include "host/project_file.h"
#include "host/session.h"
#include "host/terminal_text.h"

namespace tunedock::host {

int RunEdit(CommandContext& context, const Command&, const CommandOptions& options) {
    const std::string& path = options.arguments[0];
    // Qt gives up with an abort when it finds no display, so look first.
    if (!QApplication::instance() && !GuiApplication::CanOpenWindows())
        return Fail(context, "edit needs a display (DISPLAY or WAYLAND_DISPLAY is not set)");
    GuiApplication application;

    std::string error;
    ProjectChange project;
    if (!project.Open(path, ProjectPresence::kMustExist, context.err, error)) return Fail(context, error);
    auto module = LoadModule(context);
    if (!module) return kExitFailure;
    Player player = OpenPlayerFrom(*module, path, project.Bytes(), options.host, error);
    if (!player) return Fail(context, error);

    const std::vector<std::uint8_t> before = StoredBytes(*player);
    player->Properties(nullptr);
    const std::vector<std::uint8_t> after = StoredBytes(*player);
    if (after == before) {
        context.out << "no changes to " << ShownOnTerminal(path) << "\n";
        return kExitOk;
    }
    if (!project.Save(after, error)) return Fail(context, error);
    context.out << "saved " << ShownOnTerminal(path) << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
