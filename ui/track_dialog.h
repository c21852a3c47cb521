// The Track dialog: one playlist entry's five fields, with Browse buttons
// for the audio file and the cover image. A track line has no escape for
// its "|" separator, so the edit boxes drop every "|" that reaches them,
// typed, pasted or browsed.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"
#include "ui/dialog_builder.h"

namespace tunedock::import {
class CoverStore;
}

namespace tunedock::ui {

class CDataExchange;

// A file-dialog filter written as "description|patterns|...||" with ";"
// between patterns, as Qt name filters. "*.*" matches every name, as it does
// in that notation.
QStringList QtNameFilters(std::u16string_view filter);

class CTrackDlg : public QDialog {
    Q_OBJECT
public:
    CTrackDlg(const DialogTemplate& dialog, QWidget* parent);
    ~CTrackDlg() override;

    static std::span<const RequiredControl> RequiredControls();

    // Fields into the edits, then runs modally: Accepted or Rejected.
    int DoModal();

    std::u16string m_strFilename;
    std::u16string m_strImage;
    std::u16string m_strTitle;
    std::u16string m_strArtist;
    std::u16string m_strGenre;

    const DialogControls& Controls() const { return m_controls; }

private:
    bool UpdateData(bool saveAndValidate);
    void DoDataExchange(CDataExchange& exchange);
    void OnOK();
    void OnBrowseFile();
    void OnBrowseImage();
    bool Browse(std::u16string_view filter, std::u16string& field);
    void FillFromTags();

    DialogControls m_controls;
    // The browsed file's embedded cover, written when the dialog is confirmed.
    std::unique_ptr<import::CoverStore> m_pendingCover;
};

}  // namespace tunedock::ui
