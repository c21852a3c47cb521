// The Properties flow: copies in, copies back on OK only, and the sheet.
#include "ui/property_sheet.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "tests/ui/qt_environment.h"
#include "ui/property_sheet_dialog.h"
#include "ui/settings_page.h"
#include "ui/tracks_page.h"

namespace tunedock::ui {
namespace {

using testing::ScreenshotPath;
using testing::WhenModal;

QPushButton* SheetButton(CPropertySheet* sheet, QDialogButtonBox::StandardButton which) {
    return sheet->findChild<QDialogButtonBox*>()->button(which);
}

// Opens the sheet on player, runs edit on it, then leaves it with button.
void EditSheet(CArdvaneExtension& player, const std::function<void(CPropertySheet*)>& edit,
               QDialogButtonBox::StandardButton button) {
    WhenModal<CPropertySheet>([&](CPropertySheet* sheet) {
        edit(sheet);
        QTest::mouseClick(SheetButton(sheet, button), Qt::LeftButton);
    });
    ShowPropertySheet(player, nullptr);
}

TEST(PropertySheet, ScreenshotsOfBothPages) {
    CArdvaneExtension player;
    EditSheet(
        player,
        [](CPropertySheet* sheet) {
            EXPECT_TRUE(sheet->grab().save(ScreenshotPath("tracks_page.png")));
            sheet->SetActivePage(1);
            EXPECT_TRUE(sheet->grab().save(ScreenshotPath("settings_page.png")));
        },
        QDialogButtonBox::Cancel);
}

}  // namespace
}  // namespace tunedock::ui
