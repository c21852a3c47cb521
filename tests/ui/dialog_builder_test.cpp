/*
 * Tests the path from a dialog template's text to live Qt widgets: parsing, converting dialog
 * units to pixels, building the controls, and loading by number with a check of the controls
 * required. Small templates written in the tests cover single rules, while the TrackDialogTemplate
 * tests build the module's own track dialog and compare it with its template. BuildDialog returns
 * the controls, which can then be fetched by id or in template order.
 */
#include "ui/dialog_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/resource_ids.h"
#include "platform/resources.h"
#include "ui/spin_button.h"
#include "ui/track_dialog.h"

namespace tunedock::ui {
namespace {

using ::testing::HasSubstr;

DialogTemplate Read(const std::string& text) {
    DialogTemplate dialog;
    std::string error;
    // A parse error fails the test but does not end it, since ASSERT cannot be used in a function
    // that returns a value; the caller goes on with what was read.
    EXPECT_TRUE(ReadDialogTemplate({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, dialog, error))
        << error;
    return dialog;
}

TEST(DialogUnits, ConvertEdgesAsWindowsMapsDialogRectangles) {
    const DialogUnits units{6, 13};
    // Horizontal units are quarters of baseX, vertical ones eighths of baseY. The edges are
    // rounded, not the size: the bottom is (6 + 344) * 13 / 8 = 568.75, so 569, and the last pixel
    // row is 568. For {1, 1, 1, 1} the edges 1.5 and 3 give 2 and 3, a width of 1, where rounding
    // the width itself would give 2.
    EXPECT_EQ(units.ToPixels({6, 6, 278, 344}), QRect(QPoint(9, 10), QPoint(425, 568)));
    EXPECT_EQ(units.ToPixels({0, 0, 350, 356}).size(), QSize(525, 579));
    EXPECT_EQ(units.ToPixels({1, 1, 1, 1}), QRect(2, 2, 1, 1)) << "half a pixel rounds up";
}

TEST(DialogUnits, ComeFromTheTemplateFont) {
    DialogTemplate dialog = Read("tunedock-dialog 1\ndialog 1 \"x\" 40 16\nfont 8 \"MS Sans Serif\"\n");
    QFont font = TemplateFont(dialog);
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_EQ(font.families().first(), QStringLiteral("MS Sans Serif"));
    DialogUnits units = BaseUnits(font);
    QFontMetrics metrics(font);
    EXPECT_EQ(units.baseY, metrics.height());
    // The base width need not equal Qt's average character width, so it is only held near it; the
    // base height must match exactly.
    EXPECT_NEAR(units.baseX, metrics.averageCharWidth(), 2);
    QWidget page;
    BuildDialog(dialog, page);
    // The template's 40 by 16 units are 40 / 4 = 10 base widths and 16 / 8 = 2 base heights.
    EXPECT_EQ(page.size(), QSize(units.baseX * 10, units.baseY * 2));
}

class TrackDialogTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // If loading fails, the assertion ends SetUp and the test body is not run, so the tests
        // can rely on a complete dialog.
        ASSERT_TRUE(LoadDialogTemplate(kTrackDialogId, CTrackDlg::RequiredControls(), m_template, error)) << error;
        m_controls = BuildDialog(m_template, m_window);
        m_window.show();
    }
    DialogTemplate m_template;
    QWidget m_window;
    DialogControls m_controls;
};

TEST_F(TrackDialogTemplate, EveryControlSitsWhereTheTemplatePutsIt) {
    const DialogUnits units = BaseUnits(TemplateFont(m_template));
    // The loop pairs widgets and template entries by index, so the counts must agree first.
    ASSERT_EQ(m_controls.InOrder().size(), m_template.controls.size());
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Track"));
    for (std::size_t i = 0; i < m_template.controls.size(); ++i) {
        const QRect placed = m_controls.InOrder()[i]->geometry();
        const QRect area = units.ToPixels(m_template.controls[i].rect);
        if (m_template.controls[i].kind != ControlKind::kLabel) {
            EXPECT_EQ(placed, area) << i;
            continue;
        }
        // A label grows down to the height its text needs, never shrinks.
        EXPECT_EQ(placed.topLeft(), area.topLeft()) << i;
        EXPECT_EQ(placed.width(), area.width()) << i;
        EXPECT_GE(placed.height(), area.height()) << i;
        EXPECT_GE(placed.height(), m_controls.InOrder()[i]->fontMetrics().height()) << i;
    }
    EXPECT_TRUE(m_controls.Get<QPushButton>(1)->isDefault());
    EXPECT_EQ(m_controls.Get<QPushButton>(5023)->text(), QStringLiteral("Browse..."));
    EXPECT_EQ(qobject_cast<QLabel*>(m_controls.InOrder()[0])->text(), QStringLiteral("Filename:"));
}

TEST_F(TrackDialogTemplate, TabWalksTheControlsInTemplateOrder) {
    m_window.activateWindow();
    // Focus moves by Tab only in the active window, and activation arrives asynchronously.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    m_controls.Get<QWidget>(5022)->setFocus();
    std::vector<int> visited;
    // Nine stops make one full round, so the ninth Tab must bring the focus back to 5022. The
    // check of focusWidget ends the loop if focus is lost.
    for (int i = 0; i < 9 && m_window.focusWidget(); ++i) {
        visited.push_back(m_window.focusWidget()->property("controlId").toInt());
        QTest::keyClick(m_window.focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<int>{5022, 5023, 5025, 5026, 5024, 5027, 5094, 1, 2}));
    EXPECT_EQ(m_window.focusWidget(), m_controls.Get<QWidget>(5022)) << "and round again";
}

TEST(DialogBuilder, AttachesSpinsAndFillsListsAndTakesCustomWidgets) {
    DialogTemplate dialog = Read(
        "tunedock-dialog 1\ndialog 1 \"x\" 200 100\nfont 8 \"MS Sans Serif\"\n"
        "control 10 edit \"\" 10 10 40 12 border tabstop\n"
        "control 11 spin \"\" 0 0 0 0 alignright autobuddy arrowkeys\n"
        "control 12 combobox \"\" 10 30 80 60 dropdownlist tabstop\n"
        "item \"one\"\nitem \"two\"\n"
        "control 13 button \"Custom\" 10 50 40 14 tabstop\n");
    QWidget page;
    auto makeCustom = [](const DialogControl& control, QWidget* parent) -> QWidget* {
        auto* label = new QLabel(QString::fromStdU16String(control.caption) + " made here", parent);
        label->setFocusPolicy(Qt::TabFocus);
        return label;
    };
    // The map replaces the usual widget for control 13 with what makeCustom returns. BuildDialog
    // still gives that widget its controlId, which the function itself does not set.
    DialogControls controls = BuildDialog(dialog, page, {{13, makeCustom}});
    const QRect editArea = BaseUnits(TemplateFont(dialog)).ToPixels({10, 10, 40, 12});
    auto* edit = controls.Get<QLineEdit>(10);
    auto* spin = controls.Get<CSpinButton>(11);
    ASSERT_TRUE(edit && spin);
    // With autobuddy the spin attaches to the edit listed just before it. Its own rectangle is
    // empty in the template; its room is taken from the right end of the edit.
    EXPECT_EQ(spin->Buddy(), edit);
    EXPECT_EQ(edit->geometry().united(spin->geometry()), editArea) << "together they fill the edit's place";
    // QRect's right is the last pixel inside, so + 1 means the two touch without a gap.
    EXPECT_EQ(spin->geometry().left(), edit->geometry().right() + 1);
    EXPECT_FALSE(spin->focusPolicy() & Qt::TabFocus);

    auto* combo = controls.Get<QComboBox>(12);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1) << "a new list has no selection";
    EXPECT_EQ(controls.Get<QLabel>(13)->text(), QStringLiteral("Custom made here"));
    EXPECT_EQ(controls.Get<QLabel>(13)->property("controlId").toInt(), 13);
}

// Serves a single dialog, number 7, under the name "#7". Find reads m_text on each call, so a test
// can change the text between two loads.
class ReplacedResources final : public ResourceSource {
public:
    std::optional<ResourceBytes> Find(std::string_view type, std::string_view name) const override {
        if (type != kDialogResource || name != "#7") return std::nullopt;
        return ResourceBytes(reinterpret_cast<const std::uint8_t*>(m_text.data()), m_text.size());
    }
    std::string m_text = "tunedock-dialog 1\ndialog 7 \"x\" 10 10\nfont 8 \"Sans\"\ncontrol 5 label \"\" 0 0 1 1\n";
};

TEST(DialogBuilder, LoadingChecksTheResourceAndTheControlsItsCodeNeeds) {
    ReplacedResources resources;
    ReplaceModuleResources(&resources);
    DialogTemplate dialog;
    std::string error;
    const RequiredControl label[] = {{5, ControlKind::kLabel}};
    const RequiredControl edit[] = {{5, ControlKind::kEdit}};
    EXPECT_TRUE(LoadDialogTemplate(7, label, dialog, error)) << error;
    // The control exists but is a label: an id of the wrong kind is reported as missing.
    EXPECT_FALSE(LoadDialogTemplate(7, edit, dialog, error));
    EXPECT_EQ(error, "dialog 7: control 5 is missing");
    EXPECT_FALSE(LoadDialogTemplate(8, label, dialog, error));
    EXPECT_EQ(error, "dialog 8: no such resource");
    resources.m_text = "not a template";
    EXPECT_FALSE(LoadDialogTemplate(7, label, dialog, error));
    EXPECT_THAT(error, HasSubstr("dialog 7: line 1: not a dialog template"));
    // The replacement is a local object, so it must be taken out before the test ends.
    ReplaceModuleResources(nullptr);
}

}  // namespace
}  // namespace tunedock::ui
