// The Settings page: what reaches the fields, what is refused, and the
// font, size and icon lists.
#include "ui/settings_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "tests/support/run_process.h"
#include "tests/ui/qt_environment.h"
#include "ui/font_name_combo.h"
#include "ui/icon_combo.h"
#include "ui/property_sheet_dialog.h"
#include "ui/spin_button.h"

namespace tunedock::ui {
namespace {

using testing::RunPropertySheet;
using testing::WhenModal;

// Opens the real property sheet on a player, works the Settings page with key presses, and
// compares both the widgets and the fields stored in the player. A test prepares the player, hands
// OnSettingsPage a function that runs while the sheet is open, and reads the player once the call
// has returned, since the sheet is modal. Get finds widgets by the ids below, so these must agree
// with the ids the page gives its controls. OK is the default way out; a test that passes Cancel
// looks at the widgets alone.
enum Control {
    kIconFont = 276,
    kPlayIcon = 277,
    kPauseIcon = 278,
    kPrevIcon = 279,
    kNextIcon = 280,
    kFontSize = 5042,
    kFontName = 5043,
    kBorderRadius = 5030,
    kBorderRadiusSpin = 5032,
    kIconSize = 5034,
    kCoverSize = 5092,
    kCoverSizeSpin = 5093,
    kOffsetX = 609,
    kOffsetXSpin = 611,
};

// Shows the Settings page of player's sheet, runs edit on it, then button.
void OnSettingsPage(CArdvaneExtension& player, const std::function<void(CSettingsPage*)>& edit,
                    QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok) {
    // Both functions are captured by reference, which holds because this call returns only after
    // the sheet has closed.
    RunPropertySheet(
        player,
        [&](CPropertySheet* sheet) {
            // A failed ASSERT leaves just this function: edit is skipped, yet RunPropertySheet
            // still clicks button and the caller's later checks still run.
            ASSERT_TRUE(sheet->SetActivePage(1));
            edit(dynamic_cast<CSettingsPage*>(sheet->Page(1)));
        },
        button);
}

template <typename Widget>
Widget* Get(CSettingsPage* page, int id) {
    return page->Controls().Get<Widget>(id);
}

// Selecting everything first makes the first key replace the old text. Keys are sent rather than
// setText called, so the field reacts as it does to a user. An empty text sends no key and leaves
// the field as it was.
void Type(CSettingsPage* page, int id, const QString& text) {
    QLineEdit* edit = Get<QLineEdit>(page, id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Selects an item with the keyboard, as a user walks a closed drop-down list.
void ChooseWithKeys(QComboBox* combo, int index) {
    // The index must exist in the list, as the loops below end only when it is reached. A list
    // without a selection stands at -1, so the first loop covers that too: going to item 11 from
    // there takes twelve presses of Down.
    combo->setFocus();
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

TEST(SettingsPage, TypedNumbersAreStoredUnchangedOutsideTheSpinRange) {
    CArdvaneExtension player;
    OnSettingsPage(player, [](CSettingsPage* page) {
        // Both numbers lie beyond what the arrows reach, 999 for the radius and -100 for the
        // offset. The spaces around -250 must be dropped and not refused.
        Type(page, kBorderRadius, "5000");
        Type(page, kOffsetX, " -250 ");
    });
    EXPECT_EQ(player.m_nBorderRadius, 5000);
    EXPECT_EQ(player.m_nShadowOffsetX, -250);
}

TEST(SettingsPage, LettersAreRefusedAndKeepTheSheetOpenOnThePage) {
    CArdvaneExtension player;
    OnSettingsPage(player, [](CSettingsPage* page) {
        auto* sheet = dynamic_cast<CPropertySheet*>(page->window());
        Type(page, kIconSize, "big");
        Type(page, kCoverSize, "99");
        QString message;
        // The answer is set up before the click, because the click does not return until the
        // message box has closed. That is also why message may be captured by reference and read
        // right after it.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        testing::ClickSheetButton(sheet, QDialogButtonBox::Ok);
        EXPECT_EQ(message, QStringLiteral("Please enter an integer."));
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->ActivePage(), page);
        // The refused field gets the focus with its text selected, so the next key typed replaces
        // the wrong entry.
        EXPECT_EQ(sheet->focusWidget(), Get<QLineEdit>(page, kIconSize));
        EXPECT_EQ(Get<QLineEdit>(page, kIconSize)->selectedText(), QStringLiteral("big"));

        // The first wait has done its one action, so the message raised by the tab switch needs
        // another.
        WhenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
        sheet->findChild<QTabBar*>()->setCurrentIndex(0);
        EXPECT_EQ(sheet->ActivePage(), page) << "the Tracks tab cannot be reached either";
        EXPECT_EQ(sheet->findChild<QTabBar*>()->currentIndex(), 1);
        // Without a valid number here, the OK that RunPropertySheet clicks next would be refused
        // as well and the sheet would stay open.
        Type(page, kIconSize, "30");
    });
    EXPECT_EQ(player.m_nIconSize, 30);
    EXPECT_EQ(player.m_nCoverSize, 99);
}

TEST(SettingsPage, SpinArrowsStayWithinTheirRange) {
    CArdvaneExtension player;
    player.m_nBorderRadius = 998;
    player.m_nCoverSize = 5000;
    player.m_nShadowOffsetX = -100;
    OnSettingsPage(player, [](CSettingsPage* page) {
        EXPECT_EQ(Get<CSpinButton>(page, kBorderRadiusSpin)->Buddy(), Get<QLineEdit>(page, kBorderRadius));
        EXPECT_EQ(Get<CSpinButton>(page, kCoverSizeSpin)->Low(), 20);
        EXPECT_EQ(Get<CSpinButton>(page, kCoverSizeSpin)->High(), 300);
        QLineEdit* radius = Get<QLineEdit>(page, kBorderRadius);
        // From 998 the first press gives 999 and the second has to leave it there.
        QTest::keyClick(radius, Qt::Key_Up);
        QTest::keyClick(radius, Qt::Key_Up);
        EXPECT_EQ(radius->text(), QStringLiteral("999"));
        // The stored 5000 is above the range, so it counts as the upper limit 300 before the step
        // down, which gives 299 and not 4999.
        QTest::keyClick(Get<QLineEdit>(page, kCoverSize), Qt::Key_Down);
        EXPECT_EQ(Get<QLineEdit>(page, kCoverSize)->text(), QStringLiteral("299"));
        Get<CSpinButton>(page, kOffsetXSpin)->Step(-1);
        EXPECT_EQ(Get<QLineEdit>(page, kOffsetX)->text(), QStringLiteral("-100"));
    });
    EXPECT_EQ(player.m_nBorderRadius, 999);
    EXPECT_EQ(player.m_nCoverSize, 299);
    EXPECT_EQ(player.m_nShadowOffsetX, -100);
}

TEST(SettingsPage, AFontSizeOutsideTheListShowsNoSelectionAndStays) {
    CArdvaneExtension player;
    player.m_nFontSize = 17;
    OnSettingsPage(player, [](CSettingsPage* page) {
        QComboBox* sizes = Get<QComboBox>(page, kFontSize);
        // An ASSERT, since the texts at 0 and 25 mean something only if the list has all its 26
        // entries.
        ASSERT_EQ(sizes->count(), 26);
        EXPECT_EQ(sizes->itemText(0), QStringLiteral("6"));
        EXPECT_EQ(sizes->itemText(25), QStringLiteral("96"));
        EXPECT_EQ(sizes->currentIndex(), -1);
    });
    EXPECT_EQ(player.m_nFontSize, 17);

    // Opens the sheet again on the same player: 17 still selects nothing, so the keys walk from -1
    // to item 11, which is 18.
    OnSettingsPage(player, [](CSettingsPage* page) { ChooseWithKeys(Get<QComboBox>(page, kFontSize), 11); });
    EXPECT_EQ(player.m_nFontSize, 18);
}

TEST(SettingsPage, AFontThatIsNotInstalledShowsArialAndStays) {
    CArdvaneExtension player;
    player.m_strFontName = u"No Such Font";
    // Where Arial itself is missing, this is the family the system puts in its place, which the
    // list may show instead.
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    OnSettingsPage(player, [&](CSettingsPage* page) {
        QComboBox* fonts = Get<QComboBox>(page, kFontName);
        EXPECT_TRUE(fonts->currentText().startsWith(QStringLiteral("Arial")) || fonts->currentText() == arial)
            << fonts->currentText().toStdString();
    });
    // OK was clicked without touching the list, so the font shown as a substitute must not replace
    // the stored name.
    EXPECT_EQ(player.m_strFontName, u"No Such Font");

    OnSettingsPage(player, [](CSettingsPage* page) { ChooseWithKeys(Get<QComboBox>(page, kFontName), 0); });
    EXPECT_EQ(QString::fromStdU16String(player.m_strFontName), CFontNameCombo::InstalledTextFonts().first());
}

TEST(SettingsPage, NoneStoresAnEmptyIconNameAndShowsAgainAsNone) {
    CArdvaneExtension player;
    OnSettingsPage(player, [](CSettingsPage* page) {
        CIconCombo* play = Get<CIconCombo>(page, kPlayIcon);
        EXPECT_EQ(play->currentText(), QStringLiteral("play"));
        EXPECT_EQ(play->itemText(0), QStringLiteral("(none)"));
        EXPECT_EQ(play->height(), Get<QComboBox>(page, kIconFont)->height()) << "selection fields of one height";
        ChooseWithKeys(play, 0);
    });
    EXPECT_EQ(player.m_strPlayIcon, u"");
    EXPECT_EQ(player.m_strPauseIcon, u"pause");
    // The empty name is read back as item 0, the same entry that stored it.
    OnSettingsPage(player, [](CSettingsPage* page) { EXPECT_EQ(Get<CIconCombo>(page, kPlayIcon)->currentIndex(), 0); });
}

// A font library with two icon fonts, one private folder, a dotted folder
// and a stray file.
class SettingsWithLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"My Icons", "_private", "Fancy.v2"})
            std::filesystem::create_directory(m_library / folder);
        std::ofstream(m_library / "notes.txt") << "x";
        // The stored folder path ends with a slash, which Path() is given here.
        m_player.m_strFontLibraryFolder = FromUtf8(m_library.Path() + "/");
    }
    testing::TemporaryFolder m_library;
    CArdvaneExtension m_player;
};

QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items += combo->itemText(i);
    return items;
}

TEST_F(SettingsWithLibrary, ListsTheLibrarysFoldersByTitle) {
    m_player.m_strIconFont = u"my icons";
    OnSettingsPage(
        m_player,
        [](CSettingsPage* page) {
            QComboBox* fonts = Get<QComboBox>(page, kIconFont);
            EXPECT_TRUE(fonts->isEnabled());
            // The built-in font comes first, then the folders sorted, with "Fancy.v2" cut at its
            // dot. The folder starting with an underscore and the stray file are left out.
            EXPECT_EQ(Items(fonts), QStringList({"Font Awesome", "Fancy", "My Icons"}));
            EXPECT_EQ(fonts->currentText(), QStringLiteral("My Icons")) << "chosen ignoring case";
        },
        QDialogButtonBox::Cancel);
}

TEST_F(SettingsWithLibrary, SwitchingTheIconFontKeepsTheStoredIconNames) {
    OnSettingsPage(m_player, [](CSettingsPage* page) {
        QComboBox* fonts = Get<QComboBox>(page, kIconFont);
        Type(page, kIconSize, "33");
        // Item 2 is reached through item 1, so the icon font is switched twice on the way.
        ChooseWithKeys(fonts, 2);
        EXPECT_EQ(page->Values().m_strIconFont, u"My Icons");
        EXPECT_EQ(page->Values().m_nIconSize, 33) << "the switch exchanges every value";
        for (int id : {kPlayIcon, kPauseIcon, kPrevIcon, kNextIcon}) {
            // The library's folders are empty, so no stored name has a match and each list falls
            // back to "(none)".
            EXPECT_EQ(Get<CIconCombo>(page, id)->currentIndex(), 0) << id;
            EXPECT_EQ(Get<CIconCombo>(page, id)->m_strIconFont, u"My Icons");
        }
        // Falling back to "(none)" differs from choosing it: the stored name survives here, while
        // a user's own choice of that entry empties it.
        EXPECT_EQ(page->Values().m_strPlayIcon, u"play");
        ChooseWithKeys(fonts, 0);
        EXPECT_EQ(Get<CIconCombo>(page, kPrevIcon)->currentText(), QStringLiteral("backward"));
        EXPECT_EQ(Get<CIconCombo>(page, kPrevIcon)->count(), Get<CIconCombo>(page, kNextIcon)->count());
        // Leaves on a font without icons, so the OK that follows must also keep the four names.
        ChooseWithKeys(fonts, 1);
    });
    EXPECT_EQ(m_player.m_strIconFont, u"Fancy");
    EXPECT_EQ(m_player.m_strPlayIcon, u"play");
    EXPECT_EQ(m_player.m_strPauseIcon, u"pause");
    EXPECT_EQ(m_player.m_strPrevIcon, u"backward");
    EXPECT_EQ(m_player.m_strNextIcon, u"forward");
}

TEST(SettingsPage, WithoutAFontLibraryTheIconFontListIsDisabled) {
    CArdvaneExtension player;
    player.m_strIconFont = u"Gone Icons";
    OnSettingsPage(player, [](CSettingsPage* page) {
        QComboBox* fonts = Get<QComboBox>(page, kIconFont);
        EXPECT_FALSE(fonts->isEnabled());
        EXPECT_EQ(Items(fonts), QStringList({"Font Awesome"}));
        EXPECT_EQ(fonts->currentIndex(), -1);
    });
    EXPECT_EQ(player.m_strIconFont, u"Gone Icons") << "no selection keeps the stored name";
}

}  // namespace
}  // namespace tunedock::ui
