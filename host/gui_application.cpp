#include "host/gui_application.h"

#include <QApplication>
#include <QtGlobal>

namespace tunedock::host {
namespace {

bool HasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace

GuiApplication::GuiApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
}

GuiApplication::~GuiApplication() = default;

}  // namespace tunedock::host
