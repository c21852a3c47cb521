// Properties: the sheet edits copies of the player's settings and writes
// them back only when the user leaves it with OK.
#include "ui/property_sheet.h"

#include <QApplication>
#include <QtGlobal>

#include "core/resource_ids.h"
#include "core/settings_table.h"
#include "ui/font_registry.h"
#include "ui/preview_pane.h"
#include "ui/property_sheet_dialog.h"
#include "ui/settings_page.h"
#include "ui/track_dialog.h"
#include "ui/tracks_page.h"

namespace tunedock::ui {
namespace {

template <typename Value>
struct Setting {
    Value CArdvaneExtension::*object;
    Value CSettingsPage::*page;
};

const Setting<COLORREF> kColorSettings[] = {
    {&CArdvaneExtension::m_crShellBg, &CSettingsPage::m_crShellBg},
    {&CArdvaneExtension::m_crText, &CSettingsPage::m_crText},
    {&CArdvaneExtension::m_crPanelBg, &CSettingsPage::m_crPanelBg},
    {&CArdvaneExtension::m_crMuted, &CSettingsPage::m_crMuted},
    {&CArdvaneExtension::m_crAccent, &CSettingsPage::m_crAccent},
    {&CArdvaneExtension::m_crAccent2, &CSettingsPage::m_crAccent2},
    {&CArdvaneExtension::m_crTrack, &CSettingsPage::m_crTrack},
    {&CArdvaneExtension::m_crShadow, &CSettingsPage::m_crShadow},
};

const Setting<std::int32_t> kIntegerSettings[] = {
    {&CArdvaneExtension::m_nOpacity, &CSettingsPage::m_nOpacity},
    {&CArdvaneExtension::m_nBorderRadius, &CSettingsPage::m_nBorderRadius},
    {&CArdvaneExtension::m_nPaddingH, &CSettingsPage::m_nPaddingH},
    {&CArdvaneExtension::m_nPaddingV, &CSettingsPage::m_nPaddingV},
    {&CArdvaneExtension::m_nCoverSize, &CSettingsPage::m_nCoverSize},
    {&CArdvaneExtension::m_nIconSize, &CSettingsPage::m_nIconSize},
    {&CArdvaneExtension::m_nButtonRadius, &CSettingsPage::m_nButtonRadius},
    {&CArdvaneExtension::m_nShadowOffsetX, &CSettingsPage::m_nShadowOffsetX},
    {&CArdvaneExtension::m_nShadowOffsetY, &CSettingsPage::m_nShadowOffsetY},
    {&CArdvaneExtension::m_nShadowBlur, &CSettingsPage::m_nShadowBlur},
    {&CArdvaneExtension::m_nShadowOpacity, &CSettingsPage::m_nShadowOpacity},
    {&CArdvaneExtension::m_nFontSize, &CSettingsPage::m_nFontSize},
};

const Setting<std::u16string> kTextSettings[] = {
    {&CArdvaneExtension::m_strFontName, &CSettingsPage::m_strFontName},
    {&CArdvaneExtension::m_strIconFont, &CSettingsPage::m_strIconFont},
    {&CArdvaneExtension::m_strPlayIcon, &CSettingsPage::m_strPlayIcon},
    {&CArdvaneExtension::m_strPauseIcon, &CSettingsPage::m_strPauseIcon},
    {&CArdvaneExtension::m_strPrevIcon, &CSettingsPage::m_strPrevIcon},
    {&CArdvaneExtension::m_strNextIcon, &CSettingsPage::m_strNextIcon},
    {&CArdvaneExtension::m_strPlaylistLabel, &CSettingsPage::m_strPlaylistLabel},
    {&CArdvaneExtension::m_strSearchLabel, &CSettingsPage::m_strSearchLabel},
    {&CArdvaneExtension::m_strShowPlaylistLabel, &CSettingsPage::m_strShowPlaylistLabel},
    {&CArdvaneExtension::m_strHidePlaylistLabel, &CSettingsPage::m_strHidePlaylistLabel},
    {&CArdvaneExtension::m_strShuffleLabel, &CSettingsPage::m_strShuffleLabel},
    {&CArdvaneExtension::m_strLoopLabel, &CSettingsPage::m_strLoopLabel},
};

template <typename Value, std::size_t count>
void CopyIn(const Setting<Value> (&settings)[count], const CArdvaneExtension& object, CSettingsPage& page) {
    for (const Setting<Value>& setting : settings) page.*setting.page = object.*setting.object;
}

template <typename Value, std::size_t count>
void CopySettings(const Setting<Value> (&settings)[count], const CArdvaneExtension& from, CArdvaneExtension& to) {
    for (const Setting<Value>& setting : settings) to.*setting.object = from.*setting.object;
}

template <typename Value, std::size_t count>
void CopyOut(const Setting<Value> (&settings)[count], const CSettingsPage& page, CArdvaneExtension& object) {
    for (const Setting<Value>& setting : settings) object.*setting.object = page.*setting.page;
}

// Off is stored as "0"; on leaves no entry, so a player that never had one
// keeps its stored bytes.
void StoreRememberPlace(CArdvaneExtension& object, bool on) {
    static const SettingRow& row = FindSetting("rememberPlace");
    if (on)
        object.m_mapBreakpoints.erase(row.mapKey);
    else
        SetSwitchValue(object, row, false);
}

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

void ShowPropertySheet(CArdvaneExtension& object, HWND parent) {
    // The host owns the toolkit; without its application there is no sheet.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    Templates templates;
    if (!LoadTemplates(templates)) return;
    RegisterFontFile(object.GetFontAwesomeFileName());

    // The preview draws a scratch player that follows the pages as they are
    // edited; the player itself changes only after OK.
    CArdvaneExtension scratch;
    CopySettings(kColorSettings, object, scratch);
    CopySettings(kIntegerSettings, object, scratch);
    CopySettings(kTextSettings, object, scratch);
    scratch.m_arrTracks = object.m_arrTracks;
    CPropertySheet sheet(QStringLiteral("Tunedock"), static_cast<QWidget*>(parent), 0);
    auto* tracks = new CTunedockDlg(std::move(templates.tracks), std::move(templates.track));
    auto* settings = new CSettingsPage(std::move(templates.settings));
    tracks->SetHasHelp(true);
    settings->SetHasHelp(true);

    tracks->m_arrTracks = object.m_arrTracks;
    CopyIn(kColorSettings, object, *settings);
    CopyIn(kIntegerSettings, object, *settings);
    CopyIn(kTextSettings, object, *settings);
    settings->m_bRememberPlace = RemembersVisitorPlace(object);
    settings->m_strFontLibraryFolder = object.m_strFontLibraryFolder;

    auto* preview = new CPreviewPane(scratch);
    auto follow = [&] {
        if (tracks->IsCreated()) scratch.m_arrTracks = tracks->RowLines();
        settings->PeekData();
        CopyOut(kColorSettings, *settings, scratch);
        CopyOut(kIntegerSettings, *settings, scratch);
        CopyOut(kTextSettings, *settings, scratch);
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
    CopyOut(kColorSettings, *settings, object);
    CopyOut(kIntegerSettings, *settings, object);
    CopyOut(kTextSettings, *settings, object);
    StoreRememberPlace(object, settings->m_bRememberPlace);
    object.StoreBreakpointData();
}

}  // namespace tunedock::ui
