// tunedock edit PROJECT: the property sheet on the project's player, as a
// designer opens it; what OK changed is saved, Cancel leaves the file alone.
#include <QApplication>
#include <ostream>

#include "host/commands/commands.h"
#include "host/gui_application.h"
#include "host/project_file.h"
#include "host/session.h"

namespace tunedock::host {
namespace {}  // namespace

int RunEdit(CommandContext& context, const Command& command) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(context.args, options, error)) return UsageError(context, command, error);
    if (context.args.size() != 1) return UsageError(context, command, "expects one project file");
    const std::string& project = context.args[0];

    // Qt gives up with an abort when it finds no display, so look first.
    if (!QApplication::instance() && !GuiApplication::CanOpenWindows())
        return Fail(context, "edit needs a display (DISPLAY or WAYLAND_DISPLAY is not set)");
    GuiApplication application;

    Session session;
    if (!OpenSession(context, project, options, session)) return kExitFailure;
    const std::vector<std::uint8_t> before = StoredBytes(*session.player);
    session.player->Properties(nullptr);
    if (StoredBytes(*session.player) == before) {
        context.out << "no changes to " << project << "\n";
        return kExitOk;
    }
    if (!SaveProject(*session.player, project, error)) return Fail(context, error);
    context.out << "saved " << project << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
