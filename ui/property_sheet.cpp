// Properties: the sheet edits copies of the player's settings and writes
// them back only when the user leaves it with OK.
#include "ui/property_sheet.h"

#include <QApplication>
#include <QtGlobal>

#include "core/player_core.h"
#include "core/resource_ids.h"
#include "icons/player_icons.h"
#include "ui/font_registry.h"
#include "ui/preview_pane.h"
#include "ui/property_sheet_dialog.h"
#include "ui/settings_page.h"
#include "ui/sheet_settings.h"
#include "ui/track_dialog.h"
#include "ui/tracks_page.h"

namespace tunedock::ui {
namespace {

struct Templates {
    DialogTemplate tracks;
    DialogTemplate settings;
    DialogTemplate track;
};

bool LoadTemplates(Templates& templates) {
    std::string error;
    if (LoadDialogTemplate(kTracksDialogId, CTunedockDlg::RequiredControls(), templates.tracks, error) &&
        LoadDialogTemplate(kSettingsDialogId, CSettingsPage::RequiredControls(), templates.settings, error) &&
        LoadDialogTemplate(kTrackDialogId, CTrackDlg::RequiredControls(), templates.track, error))
        return true;
    qWarning("tunedock: the property sheet cannot open: %s", error.c_str());
    return false;
}

}  // namespace

void ShowPropertySheet(CArdvaneExtension& object, HWND parent, PlayerFactory newPlayer) {
    // The host owns the toolkit; without its application there is no sheet.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    Templates templates;
    if (!LoadTemplates(templates)) return;
    RegisterFontFile(icons::FontAwesomeFileName(object));

    // The preview draws a scratch player that follows the pages as they are
    // edited; the player itself changes only after OK.
    std::unique_ptr<CArdvaneExtension> scratchPlayer = newPlayer();
    CArdvaneExtension& scratch = *scratchPlayer;
    CopySheetSettings(SheetPage::kSettings, object, scratch);
    CopySheetSettings(SheetPage::kTracks, object, scratch);
    CPropertySheet sheet(QStringLiteral("Tunedock"), static_cast<QWidget*>(parent), 0);
    auto* tracks = new CTunedockDlg(std::move(templates.tracks), std::move(templates.track));
    auto* settings = new CSettingsPage(std::move(templates.settings), newPlayer());
    tracks->SetHasHelp(true);
    settings->SetHasHelp(true);

    tracks->m_arrTracks = object.m_arrTracks;
    CopySheetSettings(SheetPage::kSettings, object, settings->Values());
    settings->Values().m_strFontLibraryFolder = object.m_strFontLibraryFolder;

    auto* preview = new CPreviewPane(scratch);
    auto follow = [&] {
        if (tracks->IsCreated()) scratch.m_arrTracks = tracks->RowLines();
        settings->PeekData();
        CopySheetSettings(SheetPage::kSettings, settings->Values(), scratch);
        preview->update();
    };
    QObject::connect(tracks, &CPropertyPage::Changed, preview, follow);
    QObject::connect(settings, &CPropertyPage::Changed, preview, follow);

    sheet.SetPreview(preview);
    sheet.AddPage(tracks);
    sheet.AddPage(settings);
    if (sheet.DoModal() != QDialog::Accepted) return;

    // Exact, case-sensitive comparison of every line.
    if (tracks->m_arrTracks != object.m_arrTracks) object.m_arrTracks = tracks->m_arrTracks;
    CopySheetSettings(SheetPage::kSettings, settings->Values(), object);
    core::StoreBreakpointData(object);
}

}  // namespace tunedock::ui
