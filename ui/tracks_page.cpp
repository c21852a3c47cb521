#include "ui/tracks_page.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/track_line.h"
#include "ui/system_metrics.h"
#include "ui/track_dialog.h"

namespace tunedock::ui {
namespace {

constexpr int kTrackList = 287;
constexpr int kAddButton = 1239;
constexpr int kEditButton = 1240;
constexpr int kRemoveButton = 1347;
constexpr int kRemoveAllButton = 303;
constexpr int kMoveUpButton = 291;
constexpr int kMoveDownButton = 292;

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
    {kMoveDownButton, ControlKind::kButton},
};

}  // namespace

CTunedockDlg::CTunedockDlg(DialogTemplate dialog, DialogTemplate trackDialog, QWidget* parent)
    : CPropertyPage(std::move(dialog), parent), m_trackDialog(std::move(trackDialog)) {}

std::span<const RequiredControl> CTunedockDlg::RequiredControls() { return kRequired; }

void CTunedockDlg::DoDataExchange(CDataExchange& exchange) {
    if (!m_lstTracks) m_lstTracks = exchange.Controls().Get<QTreeWidget>(kTrackList);
}

bool CTunedockDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const int border = PlatformMetrics(style()).borderWidth;
    const int clientWidth = m_lstTracks->width() - 2 * m_lstTracks->frameWidth();
    const int columnWidth = (clientWidth - 4 * border) / 4;
    QStringList headings;
    for (const ColumnRow& column : kColumns) headings += QString::fromLatin1(column.heading);
    m_lstTracks->setHeaderLabels(headings);
    for (int column = 0; column < kColumnCount; ++column)
        m_lstTracks->header()->resizeSection(column, kColumns[column].hidden ? 0 : columnWidth);
    m_lstTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstTracks->setAllColumnsShowFocus(true);

    for (const std::u16string& line : m_arrTracks) {
        TrackFields fields = SplitTrackLine(line);
        RowTexts texts;
        for (int column = 0; column < kColumnCount; ++column)
            texts[static_cast<std::size_t>(column)] =
                QString::fromStdU16String(fields[static_cast<std::size_t>(kColumns[column].field)]);
        InsertRow(m_lstTracks->topLevelItemCount(), texts);
    }

    const std::pair<int, void (CTunedockDlg::*)()> commands[] = {
        {kAddButton, &CTunedockDlg::OnAdd},       {kEditButton, &CTunedockDlg::OnEdit},
        {kRemoveButton, &CTunedockDlg::OnRemove}, {kRemoveAllButton, &CTunedockDlg::OnRemoveAll},
        {kMoveUpButton, &CTunedockDlg::OnMoveUp}, {kMoveDownButton, &CTunedockDlg::OnMoveDown},
    };
    for (const auto& [id, handler] : commands)
        connect(Controls().Get<QPushButton>(id), &QPushButton::clicked, this, handler);
    m_lstTracks->viewport()->installEventFilter(this);
    return true;
}

bool CTunedockDlg::eventFilter(QObject* watched, QEvent* event) {
    if (m_lstTracks && watched == m_lstTracks->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnDblClkTracks();
        return true;
    }
    return CPropertyPage::eventFilter(watched, event);
}

CTunedockDlg::RowTexts CTunedockDlg::Row(int row) const {
    RowTexts texts;
    const QTreeWidgetItem* item = m_lstTracks->topLevelItem(row);
    for (int column = 0; column < kColumnCount; ++column) texts[static_cast<std::size_t>(column)] = item->text(column);
    return texts;
}

void CTunedockDlg::InsertRow(int at, const RowTexts& texts) {
    auto* item = new QTreeWidgetItem();
    for (int column = 0; column < kColumnCount; ++column)
        item->setText(column, texts[static_cast<std::size_t>(column)]);
    m_lstTracks->insertTopLevelItem(at, item);
}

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
    if (dialog.DoModal() != QDialog::Accepted) return false;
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
    QTreeWidgetItem* item = m_lstTracks->topLevelItem(row);
    for (int column = 0; column < kColumnCount; ++column)
        item->setText(column, texts[static_cast<std::size_t>(column)]);
}

void CTunedockDlg::OnDblClkTracks() { OnEdit(); }

void CTunedockDlg::OnRemove() {
    for (int row = FirstSelectedRow(); row >= 0; row = FirstSelectedRow()) delete m_lstTracks->takeTopLevelItem(row);
}

void CTunedockDlg::OnRemoveAll() { m_lstTracks->clear(); }

// Only the first selected row moves; it arrives selected and focused, other
// selected rows stay where they are, and the list does not scroll.
void CTunedockDlg::MoveRow(int from, int to) {
    const int scrolled = m_lstTracks->verticalScrollBar()->value();
    RowTexts texts = Row(from);
    delete m_lstTracks->takeTopLevelItem(from);
    InsertRow(to, texts);
    QTreeWidgetItem* moved = m_lstTracks->topLevelItem(to);
    moved->setSelected(true);
    m_lstTracks->selectionModel()->setCurrentIndex(m_lstTracks->indexFromItem(moved), QItemSelectionModel::NoUpdate);
    m_lstTracks->verticalScrollBar()->setValue(scrolled);
}

void CTunedockDlg::OnMoveUp() {
    int row = FirstSelectedRow();
    if (row > 0) MoveRow(row, row - 1);
}

void CTunedockDlg::OnMoveDown() {
    int row = FirstSelectedRow();
    if (row >= 0 && row < m_lstTracks->topLevelItemCount() - 1) MoveRow(row, row + 1);
}

void CTunedockDlg::OnOK() {
    m_arrTracks.clear();
    for (int row = 0; row < m_lstTracks->topLevelItemCount(); ++row) {
        RowTexts texts = Row(row);
        TrackFields fields;
        for (int column = 0; column < kColumnCount; ++column)
            fields[static_cast<std::size_t>(kColumns[column].field)] =
                texts[static_cast<std::size_t>(column)].toStdU16String();
        m_arrTracks.push_back(JoinTrackLine(fields));
    }
    CPropertyPage::OnOK();
}

}  // namespace tunedock::ui
