// The Settings page: font, sizes, paddings, colours, icon font and icons,
// shadow and the six labels of the player, on copies of its settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <tunedock/extension.h>

#include "ui/property_page.h"

class QComboBox;

namespace tunedock::ui {

class CIconCombo;

class CSettingsPage : public CPropertyPage {
    Q_OBJECT
public:
    explicit CSettingsPage(DialogTemplate dialog, QWidget* parent = nullptr);

    // The controls its code needs of its template.
    static std::span<const RequiredControl> RequiredControls();

    // Refills the four icon lists with the names of m_strIconFont.
    void FillIconCombos();

    COLORREF m_crShellBg = 0;
    COLORREF m_crText = 0;
    COLORREF m_crPanelBg = 0;
    COLORREF m_crMuted = 0;
    COLORREF m_crAccent = 0;
    COLORREF m_crAccent2 = 0;
    COLORREF m_crTrack = 0;
    COLORREF m_crShadow = 0;
    std::int32_t m_nOpacity = 0;
    std::int32_t m_nBorderRadius = 0;
    std::int32_t m_nPaddingH = 0;
    std::int32_t m_nPaddingV = 0;
    std::int32_t m_nCoverSize = 0;
    std::int32_t m_nIconSize = 0;
    std::int32_t m_nButtonRadius = 0;
    std::int32_t m_nShadowOffsetX = 0;
    std::int32_t m_nShadowOffsetY = 0;
    std::int32_t m_nShadowBlur = 0;
    std::int32_t m_nShadowOpacity = 0;
    std::int32_t m_nFontSize = 0;
    std::u16string m_strFontName;
    std::u16string m_strIconFont;
    std::u16string m_strPlayIcon;
    std::u16string m_strPauseIcon;
    std::u16string m_strPrevIcon;
    std::u16string m_strNextIcon;
    std::u16string m_strPlaylistLabel;
    std::u16string m_strSearchLabel;
    std::u16string m_strShowPlaylistLabel;
    std::u16string m_strHidePlaylistLabel;
    std::u16string m_strShuffleLabel;
    std::u16string m_strLoopLabel;
    bool m_bRememberPlace = true;
    std::u16string m_strFontLibraryFolder;  // read only

protected:
    std::map<int, ControlFactory> CustomControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& exchange) override;

private:
    void ConnectChangeNotifications(const DialogControls& controls);
    void SelectFontName();
    void FillFontSizes();
    void FillIconFonts();
    std::vector<std::u16string> IconNames() const;

    void OnSelChangeFontName();
    void OnSelChangeFontSize();
    void OnSelChangeIconFont();
    void OnSelChangeIcon(int index);

    QComboBox* m_cmbIconFont = nullptr;
    QComboBox* m_cmbFontSize = nullptr;
    QComboBox* m_cmbFontName = nullptr;
    std::array<CIconCombo*, 4> m_cmbIcons{};
};

}  // namespace tunedock::ui
