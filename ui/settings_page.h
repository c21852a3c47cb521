// The Settings page: font, sizes, paddings, colours, icon font and icons,
// shadow and the six labels of the player, on copies of its settings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <tunedock/extension.h>

#include "ui/property_page.h"

class QComboBox;

namespace tunedock::ui {

class CIconCombo;

class CSettingsPage : public CPropertyPage {
    Q_OBJECT
public:
    // values: the player of its own whose settings the page edits.
    CSettingsPage(DialogTemplate dialog, std::unique_ptr<CArdvaneExtension> values, QWidget* parent = nullptr);

    // The controls its code needs of its template.
    static std::span<const RequiredControl> RequiredControls();

    // Refills the four icon lists with the names of the chosen icon font.
    void FillIconCombos();

    // The values the page edits, on a player of its own: every setting whose
    // row puts it on this page, and the font library folder, which the page
    // only reads. The sheet copies them in before it runs and out after OK.
    CArdvaneExtension& Values() { return *m_values; }
    const CArdvaneExtension& Values() const { return *m_values; }

protected:
    std::map<int, ControlFactory> CustomControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& exchange) override;

private:
    void ConnectChangeNotifications(const DialogControls& controls);
    void ExchangeLoudness(CDataExchange& exchange);
    void SelectFontName();
    void FillFontSizes();
    void FillIconFonts();
    std::vector<std::u16string> IconNames() const;

    void OnSelChangeFontName();
    void OnSelChangeFontSize();
    void OnSelChangeIconFont();
    void OnSelChangeIcon(int index);

    // The value behind a control, by the settings table's row for it.
    std::int32_t& Integer(int control);
    COLORREF& Color(int control);
    std::u16string& Text(int control);
    const std::u16string& Text(int control) const;

    QComboBox* m_cmbIconFont = nullptr;
    QComboBox* m_cmbFontSize = nullptr;
    QComboBox* m_cmbFontName = nullptr;
    std::array<CIconCombo*, 4> m_cmbIcons{};
    std::unique_ptr<CArdvaneExtension> m_values;
};

}  // namespace tunedock::ui
