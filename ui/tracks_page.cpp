/*
 * Shows a playlist as rows of a tree widget and turns the rows back into track lines on OK.
 * OnInitDialog fills the list from m_arrTracks; after that the rows are the working copy, and the
 * buttons, double clicks and drops act on them alone. Picked files, picked folders and drops meet
 * in ImportPaths, which appends rows and parks the covers in m_pendingCovers. OnOK writes those
 * covers and stores RowLines in m_arrTracks. Row texts are in column order and track lines in
 * field order, with kColumns translating between the two.
 */
#include "ui/tracks_page.h"

#include <filesystem>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "import/import_summary.h"
#include "import/track_import.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "ui/media_filters.h"
#include "ui/system_metrics.h"
#include "ui/track_dialog.h"

namespace tunedock::ui {
namespace {

// These ids must agree with the page's template, as the list and the buttons are looked up by
// them.
constexpr int kTrackList = 287;
constexpr int kAddButton = 1239;
constexpr int kEditButton = 1240;
constexpr int kRemoveButton = 1347;
constexpr int kRemoveAllButton = 303;
constexpr int kMoveUpButton = 291;
constexpr int kMoveDownButton = 292;
constexpr int kAddFilesButton = 1241;
constexpr int kAddFolderButton = 1242;

// The order is shared: kColumns has its rows in this order, EditTrack fills RowTexts in it, and
// kColumnCount must equal the five entries of RowTexts.
enum Column { kFilenameColumn, kTitleColumn, kArtistColumn, kGenreColumn, kImageColumn, kColumnCount };

// Headings, and which track-line field each column shows: the genre column
// comes before the (hidden) image column although the cover field comes
// first in the line.
struct ColumnRow {
    const char* heading;
    int field;
    bool hidden;
};
const ColumnRow kColumns[kColumnCount] = {
    {"Filename", kTrackUrl, false}, {"Title", kTrackTitle, false}, {"Artist", kTrackArtist, false},
    {"Genre", kTrackGenre, false},  {"Image", kTrackCover, true},
};

const RequiredControl kRequired[] = {
    {kTrackList, ControlKind::kListView},     {kAddButton, ControlKind::kButton},
    {kEditButton, ControlKind::kButton},      {kRemoveButton, ControlKind::kButton},
    {kRemoveAllButton, ControlKind::kButton}, {kMoveUpButton, ControlKind::kButton},
    {kMoveDownButton, ControlKind::kButton},  {kAddFilesButton, ControlKind::kButton},
    {kAddFolderButton, ControlKind::kButton},
};

// Covers of an import made from the sheet go beside the music: covers/ in
// the folder given, or in the folder of the first file.
std::string CoversFolderFor(const std::string& path) {
    // The error_code overload does not throw; a path that cannot be examined counts as a file, so
    // its parent is used. Both /music/live, if it is a folder, and /music/live/a.mp3 give
    // /music/live/covers/.
    std::error_code failure;
    std::filesystem::path folder = std::filesystem::is_directory(path, failure)
                                       ? std::filesystem::path(path)
                                       : std::filesystem::path(path).parent_path();
    return (folder / "covers").string() + "/";
}

}  // namespace

CTunedockDlg::CTunedockDlg(DialogTemplate dialog, DialogTemplate trackDialog, QWidget* parent)
    : CPropertyPage(std::move(dialog), parent), m_trackDialog(std::move(trackDialog)) {}

// Defined here, where CoverStore is complete, because destroying m_pendingCovers needs the full
// type.
CTunedockDlg::~CTunedockDlg() = default;

std::span<const RequiredControl> CTunedockDlg::RequiredControls() { return kRequired; }

void CTunedockDlg::DoDataExchange(CDataExchange& exchange) {
    // Later exchanges keep the pointer found by the first. Until then m_lstTracks is null, which
    // is why eventFilter tests it before use.
    if (!m_lstTracks) m_lstTracks = exchange.Controls().Get<QTreeWidget>(kTrackList);
}

bool CTunedockDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const int border = PlatformMetrics(style()).borderWidth;
    // The list pointer comes from DoDataExchange, so an exchange must have run by now.
    const int clientWidth = m_lstTracks->width() - 2 * m_lstTracks->frameWidth();
    // Four columns are visible, and each gives up one border width. A list 402 wide with a frame
    // of 1 has 400 inside, and with a border of 1 each column gets (400 - 4) / 4 = 99.
    const int columnWidth = (clientWidth - 4 * border) / 4;
    QStringList headings;
    for (const ColumnRow& column : kColumns) headings += QString::fromLatin1(column.heading);
    m_lstTracks->setHeaderLabels(headings);
    for (int column = 0; column < kColumnCount; ++column)
        m_lstTracks->header()->resizeSection(column, kColumns[column].hidden ? 0 : columnWidth);
    m_lstTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstTracks->setAllColumnsShowFocus(true);

    for (const std::u16string& line : m_arrTracks) AppendLineRow(line);
    // The row that has the focus is the one selected, so Edit and Remove
    // act on what the user sees marked.
    if (QTreeWidgetItem* first = m_lstTracks->topLevelItem(0)) m_lstTracks->setCurrentItem(first);

    const std::pair<int, void (CTunedockDlg::*)()> commands[] = {
        {kAddButton, &CTunedockDlg::OnAdd},           {kEditButton, &CTunedockDlg::OnEdit},
        {kRemoveButton, &CTunedockDlg::OnRemove},     {kRemoveAllButton, &CTunedockDlg::OnRemoveAll},
        {kMoveUpButton, &CTunedockDlg::OnMoveUp},     {kMoveDownButton, &CTunedockDlg::OnMoveDown},
        {kAddFilesButton, &CTunedockDlg::OnAddFiles}, {kAddFolderButton, &CTunedockDlg::OnAddFolder},
    };
    // Each button in the table must exist in the template as a push button, since the result of
    // Get goes straight to connect.
    for (const auto& [id, handler] : commands)
        connect(Controls().Get<QPushButton>(id), &QPushButton::clicked, this, handler);
    // The viewport is watched and not the tree itself, because a scroll area receives mouse and
    // drag events through its viewport.
    m_lstTracks->viewport()->installEventFilter(this);
    // Files and folders dropped from the desktop are imported.
    m_lstTracks->viewport()->setAcceptDrops(true);
    // Rows added, removed, moved or edited change what the preview shows.
    QAbstractItemModel* rows = m_lstTracks->model();
    // Connected after the rows are filled in, so loading the playlist does not count as a change
    // by the user.
    auto notify = [this] { NotifyChanged(); };
    connect(rows, &QAbstractItemModel::dataChanged, this, notify);
    connect(rows, &QAbstractItemModel::rowsInserted, this, notify);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, notify);
    connect(rows, &QAbstractItemModel::rowsMoved, this, notify);
    return true;
}

bool CTunedockDlg::eventFilter(QObject* watched, QEvent* event) {
    // The click position is not used: the edit goes to the first selected row. Returning true
    // keeps the tree from handling the double click as well.
    if (m_lstTracks && watched == m_lstTracks->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnDblClkTracks();
        return true;
    }
    if (m_lstTracks && watched == m_lstTracks->viewport() && event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (enter->mimeData()->hasUrls()) enter->acceptProposedAction();
        return true;
    }
    if (m_lstTracks && watched == m_lstTracks->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths;
        // URLs that are not local files are passed over. If none is left, ImportPaths must not be
        // called, because it reads the first path.
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        drop->acceptProposedAction();
        if (!paths.empty()) ImportPaths(paths);
        return true;
    }
    return CPropertyPage::eventFilter(watched, event);
}

// row must be between 0 and topLevelItemCount() - 1, as the item is used without a null check. The
// hidden image column is included, so a row carries all five texts.
CTunedockDlg::RowTexts CTunedockDlg::Row(int row) const {
    RowTexts texts;
    const QTreeWidgetItem* item = m_lstTracks->topLevelItem(row);
    for (int column = 0; column < kColumnCount; ++column) texts[static_cast<std::size_t>(column)] = item->text(column);
    return texts;
}

void CTunedockDlg::AppendLineRow(const std::u16string& line) {
    TrackFields fields = SplitTrackLine(line);
    RowTexts texts;
    // Goes by column and fetches the field that column shows: column 3 takes kTrackGenre and
    // column 4 takes kTrackCover. RowLines makes the same mapping in reverse, so both must go
    // through kColumns.
    for (int column = 0; column < kColumnCount; ++column)
        texts[static_cast<std::size_t>(column)] =
            QString::fromStdU16String(fields[static_cast<std::size_t>(kColumns[column].field)]);
    InsertRow(m_lstTracks->topLevelItemCount(), texts);
}

void CTunedockDlg::InsertRow(int at, const RowTexts& texts) {
    auto* item = new QTreeWidgetItem();
    // The texts are set while the item is still outside the tree, so the insertion is reported
    // once, with its texts in place, and not followed by a data change for each column. The tree
    // owns the item from then on.
    for (int column = 0; column < kColumnCount; ++column)
        item->setText(column, texts[static_cast<std::size_t>(column)]);
    m_lstTracks->insertTopLevelItem(at, item);
}

// Searches from the top, so of several selected rows the uppermost counts; -1 means no selection.
// Edit, Remove and both moves choose their row through this.
int CTunedockDlg::FirstSelectedRow() const {
    for (int row = 0; row < m_lstTracks->topLevelItemCount(); ++row)
        if (m_lstTracks->topLevelItem(row)->isSelected()) return row;
    return -1;
}

bool CTunedockDlg::EditTrack(RowTexts& texts) {
    CTrackDlg dialog(m_trackDialog, window());
    dialog.m_strFilename = texts[kFilenameColumn].toStdU16String();
    dialog.m_strTitle = texts[kTitleColumn].toStdU16String();
    dialog.m_strArtist = texts[kArtistColumn].toStdU16String();
    dialog.m_strGenre = texts[kGenreColumn].toStdU16String();
    dialog.m_strImage = texts[kImageColumn].toStdU16String();
    // texts is untouched on Cancel, and callers rely on the false result to leave the list alone.
    if (dialog.DoModal() != QDialog::Accepted) return false;
    // The initializers must follow the Column order: filename, title, artist, genre, image.
    texts = {QString::fromStdU16String(dialog.m_strFilename), QString::fromStdU16String(dialog.m_strTitle),
             QString::fromStdU16String(dialog.m_strArtist), QString::fromStdU16String(dialog.m_strGenre),
             QString::fromStdU16String(dialog.m_strImage)};
    return true;
}

// A new row goes at the bottom; the selection and the scroll position stay.
void CTunedockDlg::OnAdd() {
    RowTexts texts;
    if (EditTrack(texts)) InsertRow(m_lstTracks->topLevelItemCount(), texts);
}

void CTunedockDlg::OnEdit() {
    int row = FirstSelectedRow();
    if (row < 0) return;
    RowTexts texts = Row(row);
    if (!EditTrack(texts)) return;
    // The row is rewritten in place, not removed and inserted again, so its position and selection
    // stay.
    QTreeWidgetItem* item = m_lstTracks->topLevelItem(row);
    for (int column = 0; column < kColumnCount; ++column)
        item->setText(column, texts[static_cast<std::size_t>(column)]);
}

void CTunedockDlg::OnDblClkTracks() { OnEdit(); }

void CTunedockDlg::OnRemove() {
    // takeTopLevelItem hands the item to the caller, hence the delete. Rows below a removed one
    // shift up, so the search starts again each time: with rows 1 and 3 selected, row 1 goes first
    // and the old row 3 is then found at 2.
    for (int row = FirstSelectedRow(); row >= 0; row = FirstSelectedRow()) delete m_lstTracks->takeTopLevelItem(row);
}

void CTunedockDlg::OnRemoveAll() { m_lstTracks->clear(); }

// Only the first selected row moves; it arrives selected and focused, other
// selected rows stay where they are, and the list does not scroll.
void CTunedockDlg::MoveRow(int from, int to) {
    // Read before the row is taken out, because removing, inserting and changing the current row
    // can all scroll the list.
    const int scrolled = m_lstTracks->verticalScrollBar()->value();
    RowTexts texts = Row(from);
    delete m_lstTracks->takeTopLevelItem(from);
    // to is the index the row ends up with, counted after the removal. Moving B from 1 to 2 in A B
    // C D leaves A C D, and inserting at 2 gives A C B D.
    InsertRow(to, texts);
    QTreeWidgetItem* moved = m_lstTracks->topLevelItem(to);
    moved->setSelected(true);
    // NoUpdate moves the focus without touching the selection; setCurrentItem could deselect the
    // other selected rows.
    m_lstTracks->selectionModel()->setCurrentIndex(m_lstTracks->indexFromItem(moved), QItemSelectionModel::NoUpdate);
    m_lstTracks->verticalScrollBar()->setValue(scrolled);
}

void CTunedockDlg::OnMoveUp() {
    int row = FirstSelectedRow();
    // The test covers both cases with nothing to do: -1 for no selection and 0 for the top row.
    if (row > 0) MoveRow(row, row - 1);
}

void CTunedockDlg::OnMoveDown() {
    int row = FirstSelectedRow();
    // The last row has nowhere to go, and -1 must be ruled out separately because it would pass
    // the second test.
    if (row >= 0 && row < m_lstTracks->topLevelItemCount() - 1) MoveRow(row, row + 1);
}

void CTunedockDlg::OnAddFiles() {
    QStringList files = QFileDialog::getOpenFileNames(
        window(), tr("Add Files"), QString(),
        QtMediaFilter(MediaKind::kAudio, tr("Audio Files")) + QStringLiteral(";;") + tr("All Files (*)"));
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(file.toStdString());
    // A cancelled file dialog returns an empty list, and ImportPaths needs at least one path.
    if (!paths.empty()) ImportPaths(paths);
}

void CTunedockDlg::OnAddFolder() {
    QString folder = QFileDialog::getExistingDirectory(window(), tr("Add Folder"));
    if (!folder.isEmpty()) ImportPaths({folder.toStdString()});
}

// paths must not be empty: its first entry decides the covers folder for the whole import, even if
// later paths lie elsewhere.
void CTunedockDlg::ImportPaths(const std::vector<std::string>& paths) {
    import::ImportPlan plan =
        import::PlanImport(paths, {false, CoversFolderFor(paths.front())}, import::TagLibReader(), nullptr);
    for (const std::u16string& line : plan.lines) AppendLineRow(line);
    // Counted before the next statement moves the store out of the plan; the summary below needs
    // the number.
    const int covers = static_cast<int>(plan.covers.PendingCount());
    // Each import adds its own store, so covers from several imports wait side by side until OK.
    m_pendingCovers.push_back(std::make_unique<import::CoverStore>(std::move(plan.covers)));
    // An import that skipped nothing ends without a message, since the new rows already show the
    // result.
    if (plan.skipped.empty()) return;
    // Say which files did not come in, and why; the rest are in the list.
    QString note = QString::fromStdString(
        import::ImportSummary(static_cast<int>(plan.lines.size()), covers, static_cast<int>(plan.skipped.size())));
    for (const import::SkippedFile& file : plan.skipped)
        note += "\n" + QString::fromStdString(file.path + ": " + file.reason);
    QMessageBox::information(window(), tr("Tunedock"), note);
}

void CTunedockDlg::OnOK() {
    // The covers of imported tracks are written only now that the playlist is kept.
    for (const auto& covers : m_pendingCovers) covers->Write();
    // Emptied so that a further OnOK does not write the same covers again.
    m_pendingCovers.clear();
    // Within this class m_arrTracks is assigned only here; until OK it keeps the lines the page
    // was opened with.
    m_arrTracks = RowLines();
    CPropertyPage::OnOK();
}

// Builds the lines from the rows as they stand and changes nothing, so it can be called while the
// page is still open.
StringArray CTunedockDlg::RowLines() const {
    StringArray lines;
    for (int row = 0; row < m_lstTracks->topLevelItemCount(); ++row) {
        RowTexts texts = Row(row);
        TrackFields fields;
        for (int column = 0; column < kColumnCount; ++column)
            fields[static_cast<std::size_t>(kColumns[column].field)] =
                texts[static_cast<std::size_t>(column)].toStdU16String();
        lines.push_back(JoinTrackLine(fields));
    }
    return lines;
}

}  // namespace tunedock::ui
