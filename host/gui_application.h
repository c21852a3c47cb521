// The Qt application object a host makes before it draws with Qt or opens a
// window. The module never makes one.
#pragma once

#include <memory>

class QApplication;

namespace tunedock::host {

// Lives for the length of one command. Without a display (no DISPLAY and no
// WAYLAND_DISPLAY) and without a platform chosen in QT_QPA_PLATFORM, Qt's
// offscreen platform is used, so commands that only draw run anywhere.
class GuiApplication {
public:
    // A display to open windows on: DISPLAY, WAYLAND_DISPLAY or a platform chosen in QT_QPA_PLATFORM.
    static bool CanOpenWindows();

    // Uses the application that already runs, if there is one.
    GuiApplication();
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

private:
    int m_argc = 1;
    char m_name[9] = "tunedock";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

}  // namespace tunedock::host
