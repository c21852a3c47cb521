// The Tracks page and the Track dialog, driven by clicks and keys.
#include "ui/tracks_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <QScrollBar>
#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"
#include "tests/ui/qt_environment.h"
#include "ui/property_sheet_dialog.h"
#include "ui/track_dialog.h"

namespace tunedock::ui {
namespace {

using testing::RunPropertySheet;
using testing::WhenModal;

// Works the Tracks page and the Track dialog with simulated clicks, keys and drops, then compares
// the list's rows or the lines stored in the player. A line holds filename, title, artist, image
// and genre separated by bars, while the list shows genre before image. Tests reach the page
// mostly through WithTracksPage, which opens the sheet on given lines and returns what OK made of
// them. A click that opens a modal dialog returns only after that dialog has closed, so its answer
// is set with WhenModal or FillTrackDialog beforehand.
enum Button { kAdd = 1239, kEdit = 1240, kRemove = 1347, kRemoveAll = 303, kMoveUp = 291, kMoveDown = 292 };
// Ids inside the Track dialog. kBrowseFile is a push button that opens the file dialog; the others
// are text fields.
enum Edit { kFilename = 5022, kBrowseFile = 5023, kTitle = 5024, kImage = 5025, kArtist = 5027, kGenre = 5094 };

void Click(CTunedockDlg* page, int button) {
    QTest::mouseClick(page->Controls().Get<QPushButton>(button), Qt::LeftButton);
}

// Column 1 holds the title, by which the tests tell rows apart, so their tracks carry different
// titles.
QStringList Titles(CTunedockDlg* page) {
    QStringList titles;
    for (int row = 0; row < page->List()->topLevelItemCount(); ++row)
        titles += page->List()->topLevelItem(row)->text(1);
    return titles;
}

// Rows come out from top to bottom, whatever order they were selected in.
std::vector<int> SelectedRows(CTunedockDlg* page) {
    std::vector<int> rows;
    for (int row = 0; row < page->List()->topLevelItemCount(); ++row)
        if (page->List()->topLevelItem(row)->isSelected()) rows.push_back(row);
    return rows;
}

// Replaces the selection without making a row current. The rows must exist, as topLevelItem gives
// null for one out of range.
void Select(CTunedockDlg* page, std::initializer_list<int> rows) {
    page->List()->clearSelection();
    for (int row : rows) page->List()->topLevelItem(row)->setSelected(true);
}

// Runs the page of a player with tracks, and gives back the lines after OK.
StringArray WithTracksPage(StringArray tracks, const std::function<void(CTunedockDlg*)>& edit) {
    CArdvaneExtension player;
    player.m_arrTracks = std::move(tracks);
    RunPropertySheet(
        player, [&](CPropertySheet* sheet) { edit(dynamic_cast<CTunedockDlg*>(sheet->Page(0))); },
        QDialogButtonBox::Ok);
    // The sheet has closed by now, so these are the lines as OK rebuilt them, even if edit changed
    // nothing.
    return player.m_arrTracks;
}

// Fills the Track dialog that the next click opens, then confirms it.
void FillTrackDialog(const std::map<int, QString>& texts) {
    // The texts are captured by copy, because this function has returned long before the dialog
    // opens and the action runs.
    WhenModal<CTrackDlg>([texts](CTrackDlg* dialog) {
        for (const auto& [id, text] : texts) {
            QLineEdit* edit = dialog->Controls().Get<QLineEdit>(id);
            // A field named in texts loses its old content first; one not named keeps what the
            // dialog opened with.
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        QTest::mouseClick(dialog->Controls().Get<QPushButton>(1), Qt::LeftButton);
    });
}

TEST(TracksPage, ShowsFiveColumnsWithTheImageHidden) {
    WithTracksPage({u"u|t|a|x|y", u"only|three|fields"}, [](CTunedockDlg* page) {
        QTreeWidget* list = page->List();
        QTreeWidgetItem* header = list->headerItem();
        QStringList headings;
        for (int column = 0; column < 5; ++column) headings += header->text(column);
        EXPECT_EQ(headings, QStringList({"Filename", "Title", "Artist", "Genre", "Image"}));
        // The four visible columns share the width inside the frame, less 4 pixels, rounded down.
        // A list 406 wide with a frame of 1 gives (406 - 2 - 4) / 4 = 100 each.
        const int width = (list->width() - 2 * list->frameWidth() - 4) / 4;
        for (int column = 0; column < 4; ++column) EXPECT_EQ(list->header()->sectionSize(column), width) << column;
        // The image column is hidden by having no width, but it still exists and keeps its text,
        // as the rows checked below show.
        EXPECT_EQ(list->header()->sectionSize(4), 0);
        EXPECT_FALSE(list->header()->sectionsClickable()) << "no sorting";
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(page->Row(0), (CTunedockDlg::RowTexts{"u", "t", "a", "y", "x"})) << "genre before image";
        EXPECT_EQ(page->Row(1), (CTunedockDlg::RowTexts{"only", "three", "fields", "", ""}));
    });
}

TEST(TracksPage, OkRebuildsEveryLineWithFourSeparators) {
    StringArray lines =
        WithTracksPage({u"u|t|a|x|y", u"only|three|fields", u"a|b|c|d|e|lost", u""}, [](CTunedockDlg*) {});
    // Short lines are filled up to five fields, a sixth field is dropped, and an empty line stays
    // a track with five empty fields.
    EXPECT_EQ(lines, (StringArray{u"u|t|a|x|y", u"only|three|fields||", u"a|b|c|d|e", u"||||"}));
}

TEST(TracksPage, AddAppendsAnUnselectedRowAndEditRewritesTheFirstSelected) {
    StringArray lines = WithTracksPage({u"one|1|||", u"two|2|||"}, [](CTunedockDlg* page) {
        Select(page, {0});
        FillTrackDialog(
            {{kFilename, "new.mp3"}, {kTitle, "New"}, {kArtist, "Band"}, {kGenre, "Jazz"}, {kImage, "c.png"}});
        Click(page, kAdd);
        EXPECT_EQ(Titles(page), QStringList({"1", "2", "New"}));
        EXPECT_EQ(SelectedRows(page), std::vector<int>{0}) << "the selection stays";

        // Row 2 is selected before row 1, yet Edit must take row 1: first means topmost, not
        // earliest selected.
        Select(page, {2, 1});
        WhenModal<CTrackDlg>([](CTrackDlg* dialog) {
            EXPECT_EQ(dialog->Controls().Get<QLineEdit>(kTitle)->text(), QStringLiteral("2"))
                << "the first selected row";
            dialog->Controls().Get<QLineEdit>(kTitle)->setText(QStringLiteral("Two"));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        Click(page, kEdit);
        // Set only after the first Edit click has returned, since both answers look for the same
        // kind of dialog and could not tell the two openings apart.
        WhenModal<CTrackDlg>([](CTrackDlg* dialog) {
            dialog->Controls().Get<QLineEdit>(kTitle)->setText(QStringLiteral("discarded"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        Click(page, kEdit);
    });
    // The title dropped with Escape is nowhere to be seen, and the added line has its image before
    // its genre, the reverse of the columns.
    EXPECT_EQ(lines, (StringArray{u"one|1|||", u"two|Two|||", u"new.mp3|New|Band|c.png|Jazz"}));
}

TEST(TracksPage, AddOnAnEmptyListGivesOneLine) {
    StringArray lines = WithTracksPage({}, [](CTunedockDlg* page) {
        FillTrackDialog({{kFilename, "a.mp3"}});
        Click(page, kAdd);
    });
    EXPECT_EQ(lines, (StringArray{u"a.mp3||||"}));
}

TEST(TracksPage, DoubleClickEditsTheFirstSelectedRowAndEmptySpaceEditsNothing) {
    WithTracksPage({u"a|A|||", u"b|B|||"}, [](CTunedockDlg* page) {
        QTreeWidget* list = page->List();
        // The rectangle is in the viewport's coordinates, which is why the clicks go to the
        // viewport and not to the list.
        QRect second = list->visualItemRect(list->topLevelItem(1));
        WhenModal<CTrackDlg>([](CTrackDlg* dialog) {
            EXPECT_EQ(dialog->Controls().Get<QLineEdit>(kTitle)->text(), QStringLiteral("B"));
            dialog->reject();
        });
        // The single click selects the row that the double click then edits.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());

        // Row 1 is the last one, so 40 pixels under its lower edge lies empty space.
        QPoint below(second.center().x(), second.bottom() + 40);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        EXPECT_TRUE(SelectedRows(page).empty()) << "a click on empty space clears the selection";
        // Should a dialog open, the double click would block in it and the guard's timer would
        // close it with a failure. If none opens, the guard's destructor ends the wait before it
        // can complain that no dialog came.
        testing::ForbidModal<CTrackDlg> guard("no Track dialog opens");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    });
}

TEST(TracksPage, RemoveTakesEverySelectedRowAndRemoveAllTheRest) {
    WithTracksPage({u"a|0", u"b|1", u"c|2", u"d|3", u"e|4"}, [](CTunedockDlg* page) {
        // Rows 3 and 4 are neighbours and row 1 stands apart, so a removal that lost count once
        // rows had shifted up would leave the wrong titles.
        Select(page, {1, 3, 4});
        Click(page, kRemove);
        EXPECT_EQ(Titles(page), QStringList({"0", "2"}));
        EXPECT_TRUE(SelectedRows(page).empty());
        Click(page, kRemoveAll);
        EXPECT_EQ(page->List()->topLevelItemCount(), 0);
    });
}

TEST(TracksPage, MoveUpAndDownMoveOnlyTheFirstSelectedRowAndStopAtTheEnds) {
    struct Case {
        std::initializer_list<int> selected;
        int button;
        QStringList titles;
        std::vector<int> selectedAfter;
    };
    // With rows 1 and 3 selected, Move Up swaps row 1 with row 0, giving 1, 0, 2, 3 and the
    // selection 0 and 3. The moved row stays selected and row 3 is not touched. A row already at
    // the end, or no selection at all, changes nothing.
    const Case cases[] = {
        {{1, 3}, kMoveUp, {"1", "0", "2", "3"}, {0, 3}}, {{1, 3}, kMoveDown, {"0", "2", "1", "3"}, {2, 3}},
        {{0}, kMoveUp, {"0", "1", "2", "3"}, {0}},       {{3}, kMoveDown, {"0", "1", "2", "3"}, {3}},
        {{}, kMoveDown, {"0", "1", "2", "3"}, {}},       {{}, kMoveUp, {"0", "1", "2", "3"}, {}},
    };
    for (const Case& c : cases) {
        // Every case gets a new player and sheet, so no order carries over to the next.
        WithTracksPage({u"a|0", u"b|1", u"c|2", u"d|3"}, [&](CTunedockDlg* page) {
            Select(page, c.selected);
            Click(page, c.button);
            EXPECT_EQ(Titles(page), c.titles);
            EXPECT_EQ(SelectedRows(page), c.selectedAfter);
        });
    }
}

TEST(TracksPage, MovedRowIsFocusedAndTheListDoesNotScroll) {
    StringArray many;
    for (int i = 0; i < 100; ++i) many.push_back(u"f|" + FromAscii(std::to_string(i)));
    WithTracksPage(many, [](CTunedockDlg* page) {
        QTreeWidget* list = page->List();
        Select(page, {1});
        // Puts the selected row 1 out of view, so that a jump to the moved row would show in the
        // scroll bar.
        list->scrollToBottom();
        const int scrolled = list->verticalScrollBar()->value();
        // If all rows fitted, the bar would stay at 0 and the last check would pass without
        // proving anything.
        ASSERT_GT(scrolled, 0);
        Click(page, kMoveUp);
        // Making an item current can scroll a Qt view to it, so the page has to set the focus and
        // still hold the bar where it was.
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    });
}

// Starts from an empty list, so the returned lines hold just the track that fill described. The
// dialog is confirmed here after fill, which therefore must leave it open.
class TrackDialog : public ::testing::Test {
protected:
    // Opens the Track dialog of the page's Add button and runs fill on it.
    StringArray AddWith(const std::function<void(CTrackDlg*)>& fill) {
        return WithTracksPage({}, [&](CTunedockDlg* page) {
            WhenModal<CTrackDlg>([&](CTrackDlg* dialog) {
                fill(dialog);
                QTest::mouseClick(dialog->Controls().Get<QPushButton>(1), Qt::LeftButton);
            });
            Click(page, kAdd);
        });
    }
};

// A file dialog leaves its name box alone while the box has the focus, which
// it may or may not have taken yet: the focus goes first, so the name is set.
void ChooseFile(QFileDialog* files, const std::string& path) {
    if (QWidget* focused = files->focusWidget()) focused->clearFocus();
    files->selectFile(QString::fromStdString(path));
}

TEST_F(TrackDialog, BrowseKeepsWhatWasTypedBefore) {
    testing::TemporaryFolder folder;
    const std::string song = folder / "song.mp3";
    // One letter carries no tags, so browsing has nothing but the filename to fill in. The stream
    // is a temporary and closes at the end of the statement, before the file is looked for.
    std::ofstream(song) << "x";
    StringArray lines = AddWith([&](CTrackDlg* dialog) {
        QTest::keyClicks(dialog->Controls().Get<QLineEdit>(kTitle), QStringLiteral("Typed title"));
        // Set while the Track dialog is the active modal, so this wait passes over it and acts on
        // the file dialog opened on top.
        WhenModal<QFileDialog>([&](QFileDialog* files) {
            EXPECT_EQ(files->nameFilters(),
                      QtNameFilters(u"Audio Files (*.mp3, *.m4a, *.flac, *.ogg, *.oga, *.opus, *.wav)|"
                                    u"*.mp3;*.m4a;*.flac;*.ogg;*.oga;*.opus;*.wav|All Files (*.*)|*.*||"));
            EXPECT_EQ(files->fileMode(), QFileDialog::AnyFile) << "the typed name is not checked";
            ChooseFile(files, song);
            // accept() may keep the dialog open while its model still loads.
            static_cast<QDialog*>(files)->done(QDialog::Accepted);
        });
        QTest::mouseClick(dialog->Controls().Get<QPushButton>(kBrowseFile), Qt::LeftButton);
        EXPECT_EQ(dialog->Controls().Get<QLineEdit>(kFilename)->text(), QString::fromStdString(song));
    });
    // The typed title stays in the second field, and the artist, image and genre stay empty.
    EXPECT_EQ(lines, (StringArray{FromUtf8(song) + u"|Typed title|||"}));
}

TEST_F(TrackDialog, TurnsTheFieldSeparatorIntoASlashAndSaysWhy) {
    StringArray lines = AddWith([](CTrackDlg* dialog) {
        auto* note = dialog->Controls().Get<QLabel>(5029);
        EXPECT_TRUE(note->text().isEmpty()) << "no note before a bar is typed";
        // A bar kept in a title would split it into two fields once the line is stored and read
        // again.
        QTest::keyClicks(dialog->Controls().Get<QLineEdit>(kTitle), QStringLiteral("Rock|Roll"));
        EXPECT_TRUE(note->text().contains(QStringLiteral("\"/\""))) << note->text().toStdString();
        // Text set in one go, as by pasting, must be changed too, at its start and end as well as
        // inside.
        dialog->Controls().Get<QLineEdit>(kArtist)->setText(QStringLiteral("|Pasted|"));
    });
    EXPECT_EQ(lines, (StringArray{u"|Rock/Roll|/Pasted/||"}));
}

TEST(FileFilters, BecomeQtNameFiltersThatMatchAsWritten) {
    // The input is pairs of label and patterns, closed by two bars. Each label keeps its own
    // brackets and gets a second pair for Qt, with spaces in place of semicolons. "*.*" becomes
    // "*", which also matches names without a dot.
    EXPECT_EQ(QtNameFilters(u"Images (*.jpg, *.gif, *.png)|*.jpg;*.gif;*.png|All Files (*.*)|*.*||"),
              QStringList({"Images (*.jpg, *.gif, *.png) (*.jpg *.gif *.png)", "All Files (*.*) (*)"}));
    EXPECT_EQ(QtNameFilters(u""), QStringList());
    // A label without patterns still gives an entry, with empty brackets.
    EXPECT_EQ(QtNameFilters(u"Odd|"), QStringList({"Odd ()"}));
}

}  // namespace
}  // namespace tunedock::ui

namespace tunedock::ui {
namespace {

// Imitates a drag from a file manager: an enter event, then the drop, both sent to the viewport,
// where an item view takes them. The data lives on the stack, which is enough because sendEvent
// returns only after the event is handled.
void DropPaths(CTunedockDlg* page, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls += QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    QWidget* viewport = page->List()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // The drop is sent directly and would arrive even after a refused enter, whereas a real drag
    // would end there, so acceptance is checked on its own.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

TEST(TracksPageImport, DroppedFilesComeInTaggedAndTheirCoversOnlyWithOk) {
    testing::TemporaryFolder folder;
    const std::string song = folder / "b.mp3";
    testing::FixtureTags tags{
        "Tagged|Title", "Ann", "Rock", "1", "", {{3, "image/png", testing::FakeImage("png", 40, 1)}}};
    testing::WriteMusicFile(song, "mp3", &tags);
    // Without tags the title has to come from the file name, which gives "a".
    testing::WriteMusicFile(folder / "a.mp3", "mp3", nullptr);

    // Cancel has to come first: both rounds share one folder, and the covers folder that OK
    // creates would make the checks of a later Cancel round fail.
    for (QDialogButtonBox::StandardButton button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        CArdvaneExtension player;
        player.m_arrTracks = {u"kept|K|||"};
        RunPropertySheet(
            player,
            [&](CPropertySheet* sheet) {
                auto* page = dynamic_cast<CTunedockDlg*>(sheet->Page(0));
                DropPaths(page, {song, folder / "a.mp3"});
                // The new rows follow the kept one in the order they were dropped, b before a, and
                // the bar in the tagged title has become a slash.
                EXPECT_EQ(Titles(page), (QStringList{"K", "Tagged/Title", "a"}));
                EXPECT_FALSE(std::filesystem::exists(folder / "covers")) << "nothing written before OK";
            },
            button);
        EXPECT_EQ(std::filesystem::exists(folder / "covers"), button == QDialogButtonBox::Ok);
    }
}

TEST_F(TrackDialog, BrowseFillsTheEmptyFieldsFromTheTags) {
    testing::TemporaryFolder folder;
    const std::string song = folder / "song.mp3";
    // The tags have no picture, so the image field must be filled from cover.png beside the song.
    testing::FixtureTags tags{"Tag title", "Tag artist", "Jazz", "", "", {}};
    testing::WriteMusicFile(song, "mp3", &tags);
    testing::WriteFileBytes(folder / "cover.png", "\x89PNG\r\n\x1A\n");
    StringArray lines = AddWith([&](CTrackDlg* dialog) {
        // Typed before browsing, so this title must win over the one in the tags.
        QTest::keyClicks(dialog->Controls().Get<QLineEdit>(kTitle), QStringLiteral("Typed title"));
        WhenModal<QFileDialog>([&](QFileDialog* files) {
            ChooseFile(files, song);
            // accept is protected in QFileDialog, so it is called by name through the meta object.
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(dialog->Controls().Get<QPushButton>(kBrowseFile), Qt::LeftButton);
    });
    // Typed title, tagged artist and genre, and the cover found in the folder, in the order a line
    // stores them.
    EXPECT_EQ(lines, (StringArray{FromUtf8(song + "|Typed title|Tag artist|" + (folder / "cover.png") + "|Jazz")}));
}

}  // namespace
}  // namespace tunedock::ui
