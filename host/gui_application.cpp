/*
 * Makes the process's QApplication, drawing offscreen when no display or platform is named.
 */
#include "host/gui_application.h"

#include <QApplication>
#include <QtGlobal>

namespace tunedock::host {
namespace {

bool HasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace

bool GuiApplication::CanOpenWindows() { return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || HasDisplay(); }

GuiApplication::GuiApplication() {
    if (QApplication::instance()) return;
    // Has to come before the constructor below, which reads the variable to choose its platform.
    if (!CanOpenWindows()) qputenv("QT_QPA_PLATFORM", "offscreen");
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
}

// Defined here because unique_ptr needs the complete QApplication to delete it.
GuiApplication::~GuiApplication() = default;

}  // namespace tunedock::host
