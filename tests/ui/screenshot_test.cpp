// Pictures of the property sheet's pages and the Track dialog under a real X
// server, at the scale QT_SCALE_FACTOR asks for, into the build folder's
// screenshots/. Each picture is taken once its window is exposed, and the
// controls it shows are checked to be whole: every label's text fits its
// box, and no two controls of a page overlap.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "tests/ui/qt_environment.h"
#include "ui/property_sheet_dialog.h"
#include "ui/track_dialog.h"
#include "ui/tracks_page.h"

namespace tunedock::ui {
namespace {

using testing::RunPropertySheet;
using testing::ScreenshotPath;
using testing::WhenModal;

constexpr int kEditButton = 1240;

// "100" or "200", from the scale the run was started with.
QString ScaleName() {
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    return QString::number(qRound(scale * 100));
}

void Shoot(QWidget* window, const QString& name) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QString path = ScreenshotPath(name + "_" + ScaleName() + ".png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

QString Describe(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return "label \"" + label->text() + "\"";
    return QString::fromLatin1(control->metaObject()->className()) + " " + control->property("controlId").toString();
}

// Controls of one dialog that are shown side by side: all but group boxes
// (which frame others) and those hidden.
std::vector<QWidget*> PlacedControls(const DialogControls& controls) {
    std::vector<QWidget*> placed;
    for (QWidget* control : controls.InOrder())
        if (!qobject_cast<QGroupBox*>(control) && control->isVisible()) placed.push_back(control);
    return placed;
}

void ExpectWholeControls(const DialogControls& controls, const char* dialog) {
    const std::vector<QWidget*> placed = PlacedControls(controls);
    for (QWidget* control : placed) {
        auto* label = qobject_cast<QLabel*>(control);
        if (!label) continue;
        const int needed = label->heightForWidth(label->width());
        EXPECT_GE(label->height(), std::max(needed, label->fontMetrics().height()))
            << dialog << ": " << Describe(label).toStdString() << " is cut off";
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                << dialog << ": " << Describe(placed[i]).toStdString() << " overlaps "
                << Describe(placed[j]).toStdString();
}

TEST(Screenshots, BothPagesAndTheTrackDialogAreWhole) {
    CArdvaneExtension player;
    RunPropertySheet(
        player,
        [](CPropertySheet* sheet) {
            Shoot(sheet, QStringLiteral("tracks_page"));
            for (QAbstractButton* button : sheet->findChild<QDialogButtonBox*>()->buttons())
                EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString() << " carries a stock icon";
            ExpectWholeControls(sheet->Page(0)->Controls(), "Tracks");

            auto* tracks = dynamic_cast<CTunedockDlg*>(sheet->Page(0));
            WhenModal<CTrackDlg>([](CTrackDlg* dialog) {
                Shoot(dialog, QStringLiteral("track_dialog"));
                ExpectWholeControls(dialog->Controls(), "Track");
                dialog->reject();
            });
            tracks->List()->topLevelItem(0)->setSelected(true);
            QTest::mouseClick(tracks->Controls().Get<QPushButton>(kEditButton), Qt::LeftButton);

            ASSERT_TRUE(sheet->SetActivePage(1));
            Shoot(sheet, QStringLiteral("settings_page"));
            ExpectWholeControls(sheet->Page(1)->Controls(), "Settings");
        },
        QDialogButtonBox::Cancel);
}

}  // namespace
}  // namespace tunedock::ui
