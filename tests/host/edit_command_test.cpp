// tunedock edit in this process, so a test can answer the sheet the module
// shows: OK saves what changed, Cancel leaves the file as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/commands/commands.h"
#include "host/project_file.h"
#include "tests/support/run_process.h"

namespace tunedock::host {
namespace {

// Runs the edit command inside the test process, where a timer armed beforehand can reach the
// modal sheet while the command waits on it. Each test calls AnswerTheSheet first and Run second,
// then checks the exit code and the printed line or the project file against the button chosen.
// The fixture makes a fresh project with the new command for each test, while one QApplication
// serves the whole suite.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// By its caption, mnemonics aside.
QPushButton* ButtonWithText(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == text) return button;
    // ADD_FAILURE marks the test failed but carries on, so the caller gets null and can still
    // close the sheet.
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// When the module's sheet shows, empties the playlist, then leaves with
// button; whileOpen runs first, with the sheet on screen.
void AnswerTheSheet(const QString& button, const std::function<void()>& whileOpen = {}) {
    // The timer must outlive this function, which returns before the command starts. For the same
    // reason the lambda captures by value.
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, button, whileOpen] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No sheet yet: the timer repeats, so the next tick looks again.
        if (!sheet) return;
        // The timer is the sender of the signal being handled, so it can't be deleted here and
        // now. It is stopped before the clicks so that no later tick answers the sheet twice.
        timer->deleteLater();
        timer->stop();
        if (whileOpen) whileOpen();
        for (const QString& text : {QStringLiteral("Remove All"), button})
            if (QPushButton* found = ButtonWithText(sheet, text)) QTest::mouseClick(found, Qt::LeftButton);
        // If the button was missing or did not close the sheet, rejecting it lets the command
        // return, so the test fails instead of hanging.
        if (sheet->isVisible()) sheet->reject();
    });
    timer->start(10);
}

class EditCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so both must live as long as it does.
        static int argc = 1;
        static char name[] = "host_edit_tests";
        static char* argv[] = {name, nullptr};
        s_application = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete s_application; }

    void SetUp() override {
        m_project = m_folder / "player.tunedock";
        ASSERT_EQ(Run("new", {m_project}), kExitOk) << m_err.str();
        // Drops what new printed, so a test can compare the whole of m_out with the output of
        // edit.
        m_out.str("");
    }

    int Run(std::string_view name, std::vector<std::string> args) {
        for (const Command& command : Commands()) {
            if (command.name != name) continue;
            CommandContext context{std::move(args), TUNEDOCK_MODULE_PATH, m_out, m_err};
            return RunCommand(context, command);
        }
        return -1;
    }

    static QApplication* s_application;
    testing::TemporaryFolder m_folder;
    std::string m_project;
    std::ostringstream m_out, m_err;
};

QApplication* EditCommand::s_application = nullptr;

TEST_F(EditCommand, OkSavesTheEditedPlayer) {
    AnswerTheSheet(QStringLiteral("OK"));
    ASSERT_EQ(Run("edit", {m_project}), kExitOk) << m_err.str();
    EXPECT_EQ(m_out.str(), "saved " + m_project + "\n");
    CArdvaneExtension loaded;
    std::string error;
    ASSERT_TRUE(LoadProject(loaded, m_project, error)) << error;
    EXPECT_TRUE(loaded.m_arrTracks.empty());
}

// Another run that changes the project meanwhile waits for the sheet, so
// neither change is lost.
TEST_F(EditCommand, TheProjectStaysLockedWhileTheSheetIsOpen) {
    bool lockedWhileOpen = false;
    AnswerTheSheet(QStringLiteral("OK"), [&] {
        // An flock lock belongs to the open file, not to the process, so a second open conflicts
        // with the command's lock even here. LOCK_NB makes the conflict fail at once; a blocking
        // call would stop the event loop that has to close the sheet.
        int fd = open(m_project.c_str(), O_RDONLY | O_CLOEXEC);
        lockedWhileOpen = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        close(fd);
    });
    ASSERT_EQ(Run("edit", {m_project}), kExitOk) << m_err.str();
    EXPECT_TRUE(lockedWhileOpen);
    int fd = open(m_project.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "and free once the sheet is done";
    close(fd);
}

TEST_F(EditCommand, CancelLeavesTheFileAlone) {
    // Remove All is clicked before Cancel too, so equal bytes show that an edit made in the sheet
    // was dropped.
    const std::string before = ReadFile(m_project);
    AnswerTheSheet(QStringLiteral("Cancel"));
    ASSERT_EQ(Run("edit", {m_project}), kExitOk) << m_err.str();
    EXPECT_EQ(m_out.str(), "no changes to " + m_project + "\n");
    EXPECT_EQ(ReadFile(m_project), before);
}

}  // namespace
}  // namespace tunedock::host
