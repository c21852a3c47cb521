// The QApplication every widget test runs in, and helpers that drive modal
// dialogs from inside their own event loops.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include <QDialogButtonBox>

#include <tunedock/extension.h>

namespace tunedock::ui {
class CPropertySheet;
}

namespace tunedock::testing {

// Runs action once, on the first active modal widget that matches (other
// than the one active now), as soon as the event loop shows it. Gives up
// after a few seconds with a failure, closing whatever is modal so the test
// ends. Deleting the answer stops the wait.
QPointer<QTimer> WhenModalWidget(const std::function<bool(QWidget*)>& matches,
                                 const std::function<void(QWidget*)>& action);

template <typename Modal>
QPointer<QTimer> WhenModal(std::function<void(Modal*)> action) {
    return WhenModalWidget([](QWidget* widget) { return qobject_cast<Modal*>(widget) != nullptr; },
                           [action](QWidget* widget) { action(qobject_cast<Modal*>(widget)); });
}

// A modal dialog of type Modal that must not open while the guard lives:
// it is a failure and is closed.
template <typename Modal>
class ForbidModal {
public:
    explicit ForbidModal(const char* what)
        : m_wait(WhenModal<Modal>([what](Modal* modal) {
              ADD_FAILURE() << what;
              modal->close();
          })) {}
    ~ForbidModal() { delete m_wait.data(); }

private:
    QPointer<QTimer> m_wait;
};

// Opens the property sheet on player, runs edit on it while it is shown,
// then clicks button (unless edit closed the sheet itself).
void RunPropertySheet(CArdvaneExtension& player, const std::function<void(ui::CPropertySheet*)>& edit,
                      QDialogButtonBox::StandardButton button);
// Clicks one of the sheet's own buttons.
void ClickSheetButton(ui::CPropertySheet* sheet, QDialogButtonBox::StandardButton button);

// Where screenshots of the property editor go, under the build folder.
QString ScreenshotPath(const QString& name);

}  // namespace tunedock::testing
