// The Properties flow: copies in, copies back on OK only, and the sheet.
#include "ui/property_sheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "core/settings_table.h"
#include "platform/text.h"
#include "tests/ui/qt_environment.h"
#include "ui/color_picker.h"
#include "ui/help_document.h"
#include "ui/preview_pane.h"
#include "ui/property_sheet_dialog.h"
#include "ui/settings_page.h"
#include "ui/tracks_page.h"

namespace tunedock::ui {
namespace {

using testing::RunPropertySheet;
using testing::ScreenshotPath;

// Changes on both pages: a track removed, one title's case, a colour and a label.
void EditBothPages(CPropertySheet* sheet) {
    auto* tracks = dynamic_cast<CTunedockDlg*>(sheet->Page(0));
    QTreeWidget* list = tracks->List();
    // takeTopLevelItem hands the item over to the caller, so it must be deleted here. This is the
    // last of five tracks, which is why four remain after OK.
    delete list->takeTopLevelItem(4);
    list->topLevelItem(0)->setText(1, QStringLiteral("TUNEDOCK FINGERS"));
    // The Settings page is built when first shown, so it has to be active before its controls can
    // be looked up.
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* settings = dynamic_cast<CSettingsPage*>(sheet->Page(1));
    settings->Controls().Get<CColorPicker>(151)->SetColor(RGB(1, 2, 3));
    QLineEdit* playlist = settings->Controls().Get<QLineEdit>(5095);
    playlist->clear();
    // Typed as key presses, so the edit box goes through the same signals as with a user.
    QTest::keyClicks(playlist, QStringLiteral("Songs"));
}

// The current breakpoint's record only follows the sizes when OK stores it.
class PropertiesFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored record starts with 10, so a size of 12 makes it visible whether the record
        // was written again.
        m_player.m_nFontSize = 12;
        // This value, the display mode and the library folder are set to recognisable values that
        // must come through an OK unchanged.
        m_player.m_nReserved = 7;
        m_player.m_nDisplayMode = 2;
        m_player.m_strFontLibraryFolder = u"/nonexistent/library/";
    }
    // at() throws when the record is missing, where operator[] would add an empty one and hide the
    // loss.
    std::u16string Record() { return m_player.m_mapBreakpoints.at(u"-1"); }
    CArdvaneExtension m_player;
};

TEST_F(PropertiesFlow, CancelChangesNothing) {
    // Copies are taken before the sheet runs, since the player itself is what is compared
    // afterwards.
    const StringArray tracks = m_player.m_arrTracks;
    const COLORREF shell = m_player.m_crShellBg;
    RunPropertySheet(m_player, EditBothPages, QDialogButtonBox::Cancel);
    EXPECT_EQ(m_player.m_arrTracks, tracks);
    EXPECT_EQ(m_player.m_crShellBg, shell);
    EXPECT_EQ(m_player.m_strPlaylistLabel, u"Playlist");
    EXPECT_EQ(Record(), u"10|20|14|20|78") << "StoreBreakpointData runs only after OK";
}

TEST_F(PropertiesFlow, OkCopiesBackAndStoresTheBreakpoint) {
    const StringArray before = m_player.m_arrTracks;
    RunPropertySheet(m_player, EditBothPages, QDialogButtonBox::Ok);
    ASSERT_EQ(m_player.m_arrTracks.size(), 4u);
    EXPECT_EQ(m_player.m_arrTracks[0], before[0].substr(0, before[0].find(u'|')) +
                                           u"|TUNEDOCK FINGERS|The Rolling Tapes|" +
                                           before[0].substr(before[0].rfind(u"https://")));
    EXPECT_EQ(m_player.m_crShellBg, RGB(1, 2, 3));
    EXPECT_EQ(m_player.m_strPlaylistLabel, u"Songs");
    // Only the first number moves, from 10 to 12, as it follows m_nFontSize; the other four
    // already agreed with the player.
    EXPECT_EQ(Record(), u"12|20|14|20|78");
    EXPECT_EQ(m_player.m_nReserved, 7);
    EXPECT_EQ(m_player.m_nDisplayMode, 2);
    EXPECT_EQ(m_player.m_strFontLibraryFolder, u"/nonexistent/library/");
}

TEST_F(PropertiesFlow, OkWithoutChangesKeepsEverythingButStillStores) {
    const StringArray tracks = m_player.m_arrTracks;
    const COLORREF track = m_player.m_crTrack;
    // The callback does not turn to the Settings page, so these settings must survive an OK
    // without a visit to it.
    RunPropertySheet(
        m_player, [](CPropertySheet*) {}, QDialogButtonBox::Ok);
    EXPECT_EQ(m_player.m_arrTracks, tracks);
    EXPECT_EQ(m_player.m_crTrack, track);
    EXPECT_EQ(m_player.m_strIconFont, u"Font Awesome");
    EXPECT_EQ(m_player.m_strPlayIcon, u"play");
    EXPECT_EQ(m_player.m_nShadowOffsetY, -18);
    // Even with no edit the record goes from 10 to 12, because OK itself stores it.
    EXPECT_EQ(Record(), u"12|20|14|20|78");
}

// Every setting of the Settings page set away from its default, by the table.
void SetEverySheetSettingApart(CArdvaneExtension& player) {
    // The running number gives settings different values, so two controls that swapped their
    // settings would be noticed.
    int n = 0;
    for (const SettingRow& row : SettingRows()) {
        if (row.page != SheetPage::kSettings) continue;
        ++n;
        switch (row.type) {
            case SettingType::kInteger:
                // row.integer is a pointer to a member, so the table row says which field of the
                // player is written; the first row, if an integer, gets 1001.
                player.*row.integer = 1000 + n;
                break;
            case SettingType::kColor:
                // The three parts differ, so exchanged colour channels show as well: the fourth
                // row, if a colour, gets RGB(4, 8, 12).
                player.*row.color = RGB(n, 2 * n, 3 * n);
                break;
            case SettingType::kText:
                player.*row.text = u"value " + FromUtf8(std::to_string(n));
                break;
            case SettingType::kSwitch:
                SetSwitchValue(player, row, false);
                break;
            case SettingType::kOptionChoice:
                // Takes the last choice on offer and stores its cssValue, not the text shown in
                // the list.
                SetOptionChoiceValue(player, row, row.choices.back().cssValue);
                break;
            default:
                // A new setting type on this page fails here until it is given a case, rather than
                // being left at its default unnoticed.
                ADD_FAILURE() << row.name << " has no value to set";
        }
    }
}

std::vector<std::uint8_t> Stored(CArdvaneExtension& player) {
    // A fresh archive each time, so the bytes hold this one player and nothing from an earlier
    // call.
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

// A visit to both pages and OK give the stored bytes that the breakpoint
// record alone would change: every setting went through the sheet unchanged.
// On the way, every edit box and picker shows its setting's value.
TEST(PropertySheet, OkAfterVisitingBothPagesKeepsEveryStoredByte) {
    CArdvaneExtension player;
    CArdvaneExtension expected;
    // Both players start out equal. Only the expected one then gets the record stored by hand,
    // which is the single change OK may make to the other.
    for (CArdvaneExtension* each : {&player, &expected}) SetEverySheetSettingApart(*each);
    expected.StoreBreakpointData();
    RunPropertySheet(
        player,
        [&](CPropertySheet* sheet) {
            ASSERT_TRUE(sheet->SetActivePage(1));
            for (const SettingRow& row : SettingRows()) {
                if (row.page != SheetPage::kSettings) continue;
                // The control's class picks the check below. qobject_cast gives null for a class
                // that does not match, so a control of another kind is covered only by the byte
                // comparison at the end.
                QWidget* control = sheet->Page(1)->Controls().Find(row.control);
                if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                    // Edit boxes serve both numbers and texts, so the row's type decides which
                    // member pointer may be read.
                    const QString value = row.type == SettingType::kInteger
                                              ? QString::number(expected.*row.integer)
                                              : QString::fromStdU16String(expected.*row.text);
                    EXPECT_EQ(edit->text(), value) << row.name;
                }
                if (auto* picker = qobject_cast<CColorPicker*>(control)) {
                    EXPECT_EQ(picker->GetColor(), expected.*row.color) << row.name;
                }
                if (auto* box = qobject_cast<QCheckBox*>(control)) {
                    // SetEverySheetSettingApart turned the switches off, so no box may be ticked.
                    EXPECT_FALSE(box->isChecked()) << row.name;
                }
                // The type is tested as well because a combo box can also belong to a setting that
                // is no option choice. The item's data is compared, as the shown text may differ
                // from the stored value: "Off" is stored as "off".
                if (auto* list = qobject_cast<QComboBox*>(control); list && row.type == SettingType::kOptionChoice) {
                    EXPECT_EQ(list->currentData().toString().toStdU16String(), OptionChoiceValue(expected, row))
                        << row.name;
                }
            }
        },
        QDialogButtonBox::Ok);
    // Comparing bytes also catches a setting whose control had no check of its own above.
    EXPECT_EQ(Stored(player), Stored(expected));
}

// A comparison that ignored case would take the playlist for unchanged and drop this edit.
TEST_F(PropertiesFlow, ChangingOnlyTheCaseOfATitleReplacesThePlaylist) {
    RunPropertySheet(
        m_player,
        [](CPropertySheet* sheet) {
            dynamic_cast<CTunedockDlg*>(sheet->Page(0))
                ->List()
                ->topLevelItem(2)
                ->setText(1, QStringLiteral("stuck on you"));
        },
        QDialogButtonBox::Ok);
    // The bars on both sides make the match cover the whole title field, and find() respects case.
    EXPECT_NE(m_player.m_arrTracks[2].find(u"|stuck on you|"), std::u16string::npos);
}

TEST_F(PropertiesFlow, RemoveAllThenOkLeavesAnEmptyPlaylist) {
    RunPropertySheet(
        m_player,
        [](CPropertySheet* sheet) {
            // Clicks the button itself, so its connection to the list is tested together with the
            // copying back.
            QTest::mouseClick(sheet->Page(0)->Controls().Get<QPushButton>(303), Qt::LeftButton);
        },
        QDialogButtonBox::Ok);
    EXPECT_TRUE(m_player.m_arrTracks.empty());
}

// What `tunedock show` prints for a setting.
std::u16string Listed(const CArdvaneExtension& player, std::u16string_view label) {
    StringArray labels;
    StringArray values;
    player.ListSettings(labels, values);
    // Labels and values are parallel arrays, so the index of a label is also that of its value.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label) return values[i];
    // A text unlike the expected values, so a missing label fails with a readable message.
    return u"(not listed)";
}

void SetBox(CPropertySheet* sheet, int id, bool ticked) {
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* box = sheet->Page(1)->Controls().Get<QCheckBox>(id);
    ASSERT_NE(box, nullptr);
    // The click below toggles, so the box must start in the opposite state. As each sheet is
    // filled from the player, this also shows that the previous OK was read back.
    EXPECT_NE(box->isChecked(), ticked) << id << ": the box shows the stored switch";
    // Clicks near the left edge, on the tick square: a check box ignores clicks outside its square
    // and label, and the middle of a wide box can lie beyond the label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(box->isChecked(), ticked);
}

// The visitors' boxes, the option each stores and how `show` lists it.
struct VisitorBox {
    int id;
    const char16_t* key;
    const char16_t* label;
};
const VisitorBox kVisitorBoxes[] = {
    {5110, u"tunedock.remember", u"Remember each visitor's place"},
    {5111, u"tunedock.persist", u"Keep playing across pages"},
    {5112, u"tunedock.waveform", u"Waveform seek bar"},
};

TEST_F(PropertiesFlow, VisitorBoxesStoreOffAsZeroAndOnAsNoEntry) {
    // Each box is switched off and then on again in two separate sheets, so the player is back at
    // its starting state before the next box.
    for (const VisitorBox& box : kVisitorBoxes) {
        RunPropertySheet(
            m_player, [&](CPropertySheet* sheet) { SetBox(sheet, box.id, false); }, QDialogButtonBox::Ok);
        // Off is written out as "0", while on, being the default, is stored by having no entry.
        EXPECT_EQ(m_player.m_mapBreakpoints.at(box.key), u"0");
        EXPECT_EQ(Listed(m_player, box.label), u"off");

        RunPropertySheet(
            m_player, [&](CPropertySheet* sheet) { SetBox(sheet, box.id, true); }, QDialogButtonBox::Ok);
        EXPECT_EQ(Listed(m_player, box.label), u"on");
        EXPECT_EQ(m_player.m_mapBreakpoints.count(box.key), 0u) << "on adds no entry to the stored map";
    }
}

void ChooseLoudness(CPropertySheet* sheet, const QString& shown) {
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* list = sheet->Page(1)->Controls().Get<QComboBox>(5113);
    ASSERT_NE(list, nullptr);
    const int index = list->findText(shown);
    // findText gives -1 for a text that is not in the list, and setting that index would clear the
    // selection instead of failing.
    ASSERT_GE(index, 0) << shown.toStdString();
    list->setCurrentIndex(index);
}

TEST_F(PropertiesFlow, EvenLoudnessListOffersTheTargetsAndStoresTheDefaultAsNoEntry) {
    RunPropertySheet(
        m_player,
        [](CPropertySheet* sheet) {
            ASSERT_TRUE(sheet->SetActivePage(1));
            auto* list = sheet->Page(1)->Controls().Get<QComboBox>(5113);
            QStringList items;
            for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
            // Compares the whole list, so an added, missing or moved target fails too.
            EXPECT_EQ(items, QStringList({"Off", "-14 LUFS", "-16 LUFS", "-18 LUFS", "-23 LUFS"}));
            EXPECT_EQ(list->currentText(), QStringLiteral("-16 LUFS")) << "no entry shows the default";
            ChooseLoudness(sheet, QStringLiteral("Off"));
        },
        QDialogButtonBox::Ok);
    EXPECT_EQ(m_player.m_mapBreakpoints.at(u"tunedock.loudness"), u"off");
    EXPECT_EQ(Listed(m_player, u"Even loudness"), u"off");

    // The second sheet starts from the stored "off". Choosing the default must remove that entry,
    // not write the default's value into it.
    RunPropertySheet(
        m_player, [](CPropertySheet* sheet) { ChooseLoudness(sheet, QStringLiteral("-16 LUFS")); },
        QDialogButtonBox::Ok);
    EXPECT_EQ(m_player.m_mapBreakpoints.count(u"tunedock.loudness"), 0u);
    EXPECT_EQ(Listed(m_player, u"Even loudness"), u"-16 LUFS");
}

TEST_F(PropertiesFlow, RememberBoxUntouchedKeepsAPlayerWithoutTheEntryAsItWas) {
    // Makes sure the entry is absent, whatever a new player starts with.
    m_player.m_mapBreakpoints.erase(u"tunedock.remember");
    // Showing the page builds the box, so OK has a control to read back; a ticked box nobody
    // touched must still add no entry.
    RunPropertySheet(
        m_player, [](CPropertySheet* sheet) { sheet->SetActivePage(1); }, QDialogButtonBox::Ok);
    EXPECT_EQ(m_player.m_mapBreakpoints.count(u"tunedock.remember"), 0u);
}

// grab() paints the pane at once, so an edit has to have reached the preview by the time its call
// returns.
QImage PreviewImage(CPropertySheet* sheet) { return sheet->findChild<CPreviewPane*>()->grab().toImage(); }

// Works only once the Settings page has been shown, since its controls do not exist before that.
QLineEdit* SettingsEdit(CPropertySheet* sheet, int id) { return sheet->Page(1)->Controls().Get<QLineEdit>(id); }

void Retype(QLineEdit* edit, const QString& text) {
    // With everything selected the first key replaces the old text. The keys arrive one by one, so
    // "40" passes through "4" on its way.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Each edit, as the user makes it, shows in the preview before OK.
TEST_F(PropertiesFlow, PreviewFollowsEachChangeAsItIsMadeAndCancelLeavesThePlayer) {
    const COLORREF shell = m_player.m_crShellBg;
    const StringArray tracks = m_player.m_arrTracks;
    RunPropertySheet(
        m_player,
        [](CPropertySheet* sheet) {
            ASSERT_NE(sheet->findChild<CPreviewPane*>(), nullptr);
            testing::ForbidModal<QMessageBox> quiet("a half-typed number is not refused while previewing");
            struct Edit {
                const char* what;
                std::function<void()> make;
            };
            // The order matters: the colour edit turns to the Settings page, and the two typed
            // edits after it rely on that page being built.
            const Edit edits[] = {
                {"a track's title",
                 [&] {
                     dynamic_cast<CTunedockDlg*>(sheet->Page(0))
                         ->List()
                         ->topLevelItem(0)
                         ->setText(1, QStringLiteral("Another Title"));
                 }},
                {"the shell colour",
                 [&] {
                     ASSERT_TRUE(sheet->SetActivePage(1));
                     // Calls the picker's handler directly, so no pop-up has to be opened inside
                     // the sheet.
                     sheet->Page(1)->Controls().Get<CColorPicker>(151)->OnPickOk(RGB(200, 0, 0));
                 }},
                {"a typed cover size", [&] { Retype(SettingsEdit(sheet, 5092), QStringLiteral("40")); }},
                {"a typed label", [&] { Retype(SettingsEdit(sheet, 5097), QStringLiteral("Every song")); }},
            };
            for (const Edit& edit : edits) {
                // Taken anew for each edit, so every change must show by itself and cannot pass on
                // the strength of an earlier one.
                const QImage before = PreviewImage(sheet);
                edit.make();
                EXPECT_NE(PreviewImage(sheet), before) << edit.what;
            }
            const QImage before = PreviewImage(sheet);
            // Retype replaces the whole text, so the box holds only "x" and no digits are left to
            // read as a number.
            Retype(SettingsEdit(sheet, 5030), QStringLiteral("x"));
            EXPECT_EQ(PreviewImage(sheet), before) << "text that is no number keeps the last good value";
        },
        QDialogButtonBox::Cancel);
    EXPECT_EQ(m_player.m_crShellBg, shell);
    EXPECT_EQ(m_player.m_arrTracks, tracks);
    // The 40 typed above reached the preview only; Cancel leaves the player's own size.
    EXPECT_EQ(m_player.m_nCoverSize, 78);
}

TEST(PropertySheet, IsCaptionedTunedockWithTracksFirstAndNoApply) {
    CArdvaneExtension player;
    RunPropertySheet(
        player,
        [](CPropertySheet* sheet) {
            EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Tunedock"));
            QTabBar* tabs = sheet->findChild<QTabBar*>();
            ASSERT_EQ(tabs->count(), 2);
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("Tracks"));
            EXPECT_EQ(tabs->tabText(1), QStringLiteral("Settings"));
            EXPECT_EQ(tabs->currentIndex(), 0);
            // Has to be checked before the tab is changed below, as that change builds the page.
            EXPECT_FALSE(sheet->Page(1)->IsCreated()) << "a page is built when first shown";
            QTreeWidget* list = dynamic_cast<CTunedockDlg*>(sheet->Page(0))->List();
            EXPECT_EQ(sheet->focusWidget(), list) << "the first control";
            EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
            EXPECT_TRUE(list->topLevelItem(0)->isSelected()) << "the row with the focus is selected";
            auto* buttons = sheet->findChild<QDialogButtonBox*>();
            // The whole set is compared, so an Apply button would fail here.
            EXPECT_EQ(buttons->standardButtons(),
                      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
            EXPECT_TRUE(buttons->button(QDialogButtonBox::Help)->isEnabled());
            EXPECT_TRUE(sheet->grab().save(ScreenshotPath("tracks_page.png")));
            tabs->setCurrentIndex(1);
            EXPECT_TRUE(sheet->Page(1)->isVisible());
            // Turning the page also moves the focus, to the first control of the new page.
            EXPECT_EQ(sheet->focusWidget(), sheet->Page(1)->Controls().Find(5043)) << "the font name list";
            EXPECT_TRUE(buttons->button(QDialogButtonBox::Help)->isEnabled());
            EXPECT_TRUE(sheet->grab().save(ScreenshotPath("settings_page.png")));
        },
        QDialogButtonBox::Cancel);
}

// The desktop's page keys, pressed in the control that has the focus; both
// directions wrap round.
TEST(PropertySheet, CtrlTabAndCtrlPageKeysSwitchPages) {
    CArdvaneExtension player;
    RunPropertySheet(
        player,
        [](CPropertySheet* sheet) {
            struct Press {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                int page;
            };
            // Each press starts from the page the last one left. With two pages, forward from 1
            // wraps to 0 and backward from 0 wraps to 1. Shift turns Tab into Qt's Key_Backtab,
            // hence the different key in that row.
            const Press presses[] = {
                {Qt::Key_Tab, Qt::ControlModifier, 1},
                {Qt::Key_Tab, Qt::ControlModifier, 0},
                {Qt::Key_PageDown, Qt::ControlModifier, 1},
                {Qt::Key_PageUp, Qt::ControlModifier, 0},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
                {Qt::Key_PageUp, Qt::ControlModifier, 0},
            };
            for (const Press& press : presses) {
                // Read again for each press because changing the page moves the focus. Sending the
                // key to that control, not to the sheet, shows that the control does not swallow
                // it.
                QWidget* focus = sheet->focusWidget();
                ASSERT_NE(focus, nullptr);
                QTest::keyClick(focus, press.key, press.modifiers);
                EXPECT_EQ(sheet->findChild<QTabBar*>()->currentIndex(), press.page)
                    << QKeySequence(press.key | press.modifiers).toString().toStdString() << " in "
                    << focus->metaObject()->className();
                // The tab bar and the sheet keep their own idea of the current page, and both must
                // follow the key.
                EXPECT_EQ(sheet->ActivePage(), sheet->Page(press.page));
            }
        },
        QDialogButtonBox::Cancel);
}

// Global because the opener is a plain function, which has no captures to keep the paths in.
QStringList g_opened;
void RecordOpened(const QString& path) { g_opened += path; }

TEST(PropertySheet, HelpOnEitherPageOpensTheModulesDocument) {
    // Drops paths from an earlier run of this test in the same process.
    g_opened.clear();
    // Puts the recorder in place of the opener, so that Help starts no viewer during the test.
    ReplaceDocumentOpener(&RecordOpened);
    CArdvaneExtension player;
    RunPropertySheet(
        player,
        [](CPropertySheet* sheet) {
            testing::ClickSheetButton(sheet, QDialogButtonBox::Help);
            sheet->SetActivePage(1);
            testing::ClickSheetButton(sheet, QDialogButtonBox::Help);
        },
        QDialogButtonBox::Cancel);
    // Takes the recorder out before the check, so later tests do not write to g_opened.
    ReplaceDocumentOpener(nullptr);
    const QString expected = QString::fromStdU16String(HelpDocumentPath(ModulePath()));
    // One entry for each of the two clicks, in order, and the same document from both pages.
    EXPECT_EQ(g_opened, QStringList({expected, expected}));
}

}  // namespace
}  // namespace tunedock::ui
