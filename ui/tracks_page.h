// The Tracks page: the playlist as a five-column list that the user adds to,
// edits, removes from and reorders. While the page is open its rows are the
// playlist; OK turns them back into track lines.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <tunedock/extension.h>

#include "ui/property_page.h"

class QTreeWidget;

namespace tunedock::import {
class CoverStore;
}

namespace tunedock::ui {

class CTunedockDlg : public CPropertyPage {
    Q_OBJECT
public:
    // trackDialog: the template of the dialog that edits one track.
    CTunedockDlg(DialogTemplate dialog, DialogTemplate trackDialog, QWidget* parent = nullptr);
    ~CTunedockDlg() override;

    static std::span<const RequiredControl> RequiredControls();

    void OnOK() override;

    // One row's column texts: filename, title, artist, genre, image.
    using RowTexts = std::array<QString, 5>;
    RowTexts Row(int row) const;
    QTreeWidget* List() const { return m_lstTracks; }
    // The rows as track lines, as OK would keep them.
    StringArray RowLines() const;

    StringArray m_arrTracks;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& exchange) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnDblClkTracks();
    void OnAddFiles();
    void OnAddFolder();
    // Files and folders through the import: rows at the end, covers kept until OK.
    void ImportPaths(const std::vector<std::string>& paths);

    int FirstSelectedRow() const;
    void InsertRow(int at, const RowTexts& texts);
    // A track line as a row at the end of the list.
    void AppendLineRow(const std::u16string& line);
    void MoveRow(int from, int to);
    bool EditTrack(RowTexts& texts);

    DialogTemplate m_trackDialog;
    std::vector<std::unique_ptr<import::CoverStore>> m_pendingCovers;
    QTreeWidget* m_lstTracks = nullptr;
};

}  // namespace tunedock::ui
