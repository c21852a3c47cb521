// The QApplication every widget test runs in, and helpers that drive modal
// dialogs from inside their own event loops.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace tunedock::testing {

// Runs action once, on the first active modal widget of type Modal other
// than exclude, as soon as the event loop shows it. Gives up after a few
// seconds with a failure, closing whatever is modal so the test ends.
void WhenModalWidget(const std::function<bool(QWidget*)>& matches, const std::function<void(QWidget*)>& action);

template <typename Modal>
void WhenModal(std::function<void(Modal*)> action) {
    WhenModalWidget([](QWidget* widget) { return qobject_cast<Modal*>(widget) != nullptr; },
                    [action](QWidget* widget) { action(qobject_cast<Modal*>(widget)); });
}

// Where screenshots of the property editor go, under the build folder.
QString ScreenshotPath(const QString& name);

}  // namespace tunedock::testing
