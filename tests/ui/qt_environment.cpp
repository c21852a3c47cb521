#include "tests/ui/qt_environment.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "ui/property_sheet.h"
#include "ui/property_sheet_dialog.h"

namespace tunedock::testing {
namespace {

// Every wait made, so that those still ticking when the program ends (their
// modal closed in its last test) are ended with the application.
std::vector<QPointer<QTimer>>& Waits() {
    static std::vector<QPointer<QTimer>> waits;
    return waits;
}

class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        for (const QPointer<QTimer>& wait : Waits()) delete wait.data();
        Waits().clear();
        m_application.reset();
    }

private:
    std::unique_ptr<QApplication> m_application;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr int kPollMilliseconds = 10;
constexpr int kGiveUpMilliseconds = 10000;
// A modal left open this long after its action ran would hang the test.
constexpr int kLeftOpenMilliseconds = 30000;

void CloseModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

}  // namespace

QPointer<QTimer> WhenModalWidget(const std::function<bool(QWidget*)>& matches,
                                 const std::function<void(QWidget*)>& action) {
    auto* timer = new QTimer();
    Waits().emplace_back(timer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> before = QApplication::activeModalWidget();
    // After the action the timer stays on as a watchdog over the modal it
    // acted on: if that one is still open much later, the action did not
    // close it as meant, and the watchdog fails the test and closes it.
    auto handled = std::make_shared<QPointer<QWidget>>();
    auto acted = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (*acted) {
            if (!*handled || !(*handled)->isVisible()) {
                timer->stop();
                timer->deleteLater();
            } else if (clock->elapsed() > kLeftOpenMilliseconds) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "a modal dialog stayed open after its action";
                CloseModal(*handled);
            }
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && matches(modal)) {
            *acted = true;
            *handled = modal;
            clock->restart();
            action(modal);
            return;
        }
        if (clock->elapsed() > kGiveUpMilliseconds) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected modal dialog did not appear";
            if (modal) CloseModal(modal);
        }
    });
    timer->start(kPollMilliseconds);
    return timer;
}

void ClickSheetButton(ui::CPropertySheet* sheet, QDialogButtonBox::StandardButton button) {
    QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
}

void RunPropertySheet(CArdvaneExtension& player, const std::function<void(ui::CPropertySheet*)>& edit,
                      QDialogButtonBox::StandardButton button) {
    WhenModal<ui::CPropertySheet>([&](ui::CPropertySheet* sheet) {
        QPointer<ui::CPropertySheet> open(sheet);
        edit(sheet);
        if (open && open->isVisible()) ClickSheetButton(sheet, button);
    });
    ui::ShowPropertySheet(player, nullptr, [] { return std::make_unique<CArdvaneExtension>(); });
}

QString ScreenshotPath(const QString& name) {
    QDir folder(QStringLiteral(TUNEDOCK_BINARY_DIR "/screenshots"));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

}  // namespace tunedock::testing
