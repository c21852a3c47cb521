#include "ui/settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>

#include "core/c_numbers.h"
#include "icons/icon_catalogue.h"
#include "platform/directory_search.h"
#include "platform/text.h"
#include "ui/color_picker.h"
#include "ui/font_name_combo.h"
#include "ui/icon_combo.h"
#include "ui/spin_button.h"

namespace tunedock::ui {
namespace {

constexpr int kIconFontCombo = 276;
constexpr int kFontSizeCombo = 5042;
constexpr int kFontNameCombo = 5043;
constexpr int kRememberPlaceCheck = 5110;

// Each integer's edit box, the spin attached to it and the spin's range, in
// the order the page exchanges them.
struct IntegerControl {
    int edit;
    int spin;
    std::int32_t CSettingsPage::*field;
    int low;
    int high;
};
const IntegerControl kIntegers[] = {
    {5030, 5032, &CSettingsPage::m_nBorderRadius, 0, 999},   {5070, 5071, &CSettingsPage::m_nPaddingH, 0, 500},
    {5072, 5073, &CSettingsPage::m_nPaddingV, 0, 500},       {5034, 5035, &CSettingsPage::m_nIconSize, 10, 100},
    {5031, 5033, &CSettingsPage::m_nButtonRadius, 0, 999},   {5036, 5037, &CSettingsPage::m_nOpacity, 0, 255},
    {5092, 5093, &CSettingsPage::m_nCoverSize, 20, 300},     {609, 611, &CSettingsPage::m_nShadowOffsetX, -100, 100},
    {610, 612, &CSettingsPage::m_nShadowOffsetY, -100, 100}, {1005, 614, &CSettingsPage::m_nShadowBlur, 0, 255},
    {1006, 615, &CSettingsPage::m_nShadowOpacity, 0, 255},
};

struct TextControl {
    int id;
    std::u16string CSettingsPage::*field;
};
const TextControl kLabels[] = {
    {5095, &CSettingsPage::m_strPlaylistLabel},     {5096, &CSettingsPage::m_strSearchLabel},
    {5097, &CSettingsPage::m_strShowPlaylistLabel}, {5098, &CSettingsPage::m_strHidePlaylistLabel},
    {5099, &CSettingsPage::m_strShuffleLabel},      {5100, &CSettingsPage::m_strLoopLabel},
};
// Play, pause, previous, next.
const TextControl kIcons[] = {
    {277, &CSettingsPage::m_strPlayIcon},
    {278, &CSettingsPage::m_strPauseIcon},
    {279, &CSettingsPage::m_strPrevIcon},
    {280, &CSettingsPage::m_strNextIcon},
};

struct ColorControl {
    int id;
    COLORREF CSettingsPage::*field;
};
// In the order the page exchanges them.
const ColorControl kColors[] = {
    {151, &CSettingsPage::m_crShellBg}, {154, &CSettingsPage::m_crPanelBg}, {153, &CSettingsPage::m_crShadow},
    {164, &CSettingsPage::m_crText},    {156, &CSettingsPage::m_crMuted},   {160, &CSettingsPage::m_crTrack},
    {161, &CSettingsPage::m_crAccent},  {162, &CSettingsPage::m_crAccent2},
};

const int kFontSizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                          22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

std::vector<RequiredControl> MakeRequiredControls() {
    std::vector<RequiredControl> required = {{kIconFontCombo, ControlKind::kComboBox},
                                             {kFontSizeCombo, ControlKind::kComboBox},
                                             {kFontNameCombo, ControlKind::kComboBox},
                                             {kRememberPlaceCheck, ControlKind::kCheckBox}};
    for (const IntegerControl& row : kIntegers) {
        required.push_back({row.edit, ControlKind::kEdit});
        required.push_back({row.spin, ControlKind::kSpin});
    }
    for (const TextControl& row : kLabels) required.push_back({row.id, ControlKind::kEdit});
    for (const TextControl& row : kIcons) required.push_back({row.id, ControlKind::kComboBox});
    for (const ColorControl& row : kColors) required.push_back({row.id, ControlKind::kButton});
    return required;
}

// The first item after start (from the top for -1), wrapping round, that
// begins with prefix ignoring case; -1 when none does.
int FindItemStartingWith(const QComboBox& combo, int start, std::u16string_view prefix) {
    const int count = combo.count();
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        if (StartsWithNoCase(combo.itemText(index).toStdU16String(), prefix)) return index;
    }
    return -1;
}

// A name without its last dot and what follows.
std::u16string FileTitle(const std::u16string& name) { return name.substr(0, name.rfind(u'.')); }

}  // namespace

CSettingsPage::CSettingsPage(DialogTemplate dialog, QWidget* parent) : CPropertyPage(std::move(dialog), parent) {}

std::span<const RequiredControl> CSettingsPage::RequiredControls() {
    static const std::vector<RequiredControl> required = MakeRequiredControls();
    return required;
}

std::map<int, ControlFactory> CSettingsPage::CustomControls() {
    std::map<int, ControlFactory> custom;
    for (const ColorControl& row : kColors)
        custom[row.id] = [](const DialogControl&, QWidget* parent) { return new CColorPicker(parent); };
    for (const TextControl& row : kIcons)
        custom[row.id] = [](const DialogControl&, QWidget* parent) { return new CIconCombo(parent); };
    custom[kFontNameCombo] = [](const DialogControl&, QWidget* parent) { return new CFontNameCombo(parent); };
    return custom;
}

void CSettingsPage::DoDataExchange(CDataExchange& exchange) {
    DDX_CBString(exchange, kIconFontCombo, m_strIconFont);
    if (!m_cmbIconFont) {
        const DialogControls& controls = exchange.Controls();
        m_cmbIconFont = controls.Get<QComboBox>(kIconFontCombo);
        m_cmbFontSize = controls.Get<QComboBox>(kFontSizeCombo);
        m_cmbFontName = controls.Get<QComboBox>(kFontNameCombo);
        for (std::size_t i = 0; i < m_cmbIcons.size(); ++i) {
            m_cmbIcons[i] = controls.Get<CIconCombo>(kIcons[i].id);
            connect(m_cmbIcons[i], &QComboBox::activated, this, [this, i] { OnSelChangeIcon(static_cast<int>(i)); });
        }
        for (const ColorControl& row : kColors) controls.Get<CColorPicker>(row.id)->AdjustSize();
        connect(m_cmbFontName, &QComboBox::activated, this, &CSettingsPage::OnSelChangeFontName);
        connect(m_cmbFontSize, &QComboBox::activated, this, &CSettingsPage::OnSelChangeFontSize);
        connect(m_cmbIconFont, &QComboBox::activated, this, &CSettingsPage::OnSelChangeIconFont);
        ConnectChangeNotifications(controls);
    }
    for (const IntegerControl& row : kIntegers) DDX_Text(exchange, row.edit, this->*row.field);
    for (const TextControl& row : kLabels) DDX_Text(exchange, row.id, this->*row.field);
    for (const ColorControl& row : kColors) DDX_PickerColor(exchange, row.id, this->*row.field);
    DDX_Check(exchange, kRememberPlaceCheck, m_bRememberPlace);
}

// Every control tells the sheet of a change once its own handler has run.
void CSettingsPage::ConnectChangeNotifications(const DialogControls& controls) {
    auto notify = [this] { NotifyChanged(); };
    for (QWidget* control : controls.InOrder()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) connect(edit, &QLineEdit::textChanged, this, notify);
        if (auto* combo = qobject_cast<QComboBox*>(control)) connect(combo, &QComboBox::activated, this, notify);
        if (auto* picker = qobject_cast<CColorPicker*>(control)) connect(picker, &CColorPicker::Notify, this, notify);
        if (auto* box = qobject_cast<QCheckBox*>(control)) connect(box, &QCheckBox::toggled, this, notify);
    }
}

bool CSettingsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SelectFontName();
    FillFontSizes();
    for (const IntegerControl& row : kIntegers) Controls().Get<CSpinButton>(row.spin)->SetRange(row.low, row.high);
    FillIconFonts();
    FillIconCombos();
    return true;
}

// The stored name's first match, else Arial; the stored name stays as it is.
void CSettingsPage::SelectFontName() {
    int index = m_strFontName.empty() ? -1 : FindItemStartingWith(*m_cmbFontName, -1, m_strFontName);
    if (index < 0) index = FindItemStartingWith(*m_cmbFontName, 0, u"Arial");
    // Without Arial itself, the face the system shows for it.
    if (index < 0) index = m_cmbFontName->findText(QFontInfo(QFont(QStringLiteral("Arial"))).family());
    m_cmbFontName->setCurrentIndex(index);
}

void CSettingsPage::FillFontSizes() {
    int selected = -1;
    for (int size : kFontSizes) {
        if (size == m_nFontSize) selected = m_cmbFontSize->count();
        m_cmbFontSize->addItem(QString::number(size));
    }
    m_cmbFontSize->setCurrentIndex(selected);
}

// "Font Awesome", then every sub-folder of the font library by title, but
// those whose title begins with "_" (or is empty, as a hidden folder's is).
void CSettingsPage::FillIconFonts() {
    if (m_strFontLibraryFolder.empty()) {
        m_cmbIconFont->setEnabled(false);
        return;
    }
    for (const DirectoryEntry& entry : SearchDirectory(m_strFontLibraryFolder + u"*.*")) {
        if (!entry.isDirectory) continue;
        std::u16string title = FileTitle(entry.name);
        if (!title.empty() && title[0] != u'_') m_cmbIconFont->addItem(QString::fromStdU16String(title));
    }
    int selected = 0;
    for (int i = 0; i < m_cmbIconFont->count(); ++i) {
        if (EqualsNoCase(m_cmbIconFont->itemText(i).toStdU16String(), m_strIconFont)) {
            selected = i;
            break;
        }
    }
    m_cmbIconFont->setCurrentIndex(selected);
}

std::vector<std::u16string> CSettingsPage::IconNames() const {
    std::vector<std::u16string> names;
    if (IsFontAwesome(m_strIconFont) || IsMaterialIcons(m_strIconFont)) {
        for (const IconRow& row : IsFontAwesome(m_strIconFont) ? g_FontAwesomeIcons : g_MaterialIcons)
            names.emplace_back(row.name);
        return names;
    }
    CArdvaneExtension font;
    font.m_strFontLibraryFolder = m_strFontLibraryFolder;
    StringArray entries;
    font.GetIconFontMap(m_strIconFont.c_str(), entries);
    for (const std::u16string& entry : entries) names.emplace_back(IconEntryName(entry));
    return names;
}

void CSettingsPage::FillIconCombos() {
    const int height = m_cmbIconFont->height();
    QStringList names(QString::fromStdU16String(kNoIconItem));
    for (const std::u16string& name : IconNames()) names += QString::fromStdU16String(name);
    for (CIconCombo* combo : m_cmbIcons) {
        combo->setGeometry(combo->x(), combo->y(), combo->width(), height);
        combo->setUpdatesEnabled(false);
        combo->m_strIconFont = m_strIconFont;
        combo->m_strFontLibraryFolder = m_strFontLibraryFolder;
        combo->addItems(names);
        combo->setUpdatesEnabled(true);
    }
    for (std::size_t i = 0; i < m_cmbIcons.size(); ++i) {
        const std::u16string& stored = this->*kIcons[i].field;
        int index = stored.empty() ? -1 : FindItemStartingWith(*m_cmbIcons[i], 0, stored);
        m_cmbIcons[i]->setCurrentIndex(index > 0 ? index : 0);
    }
}

void CSettingsPage::OnSelChangeFontName() {
    if (m_cmbFontName->currentIndex() >= 0) m_strFontName = m_cmbFontName->currentText().toStdU16String();
}

void CSettingsPage::OnSelChangeFontSize() {
    if (m_cmbFontSize->currentIndex() >= 0) m_nFontSize = ParseCInt(m_cmbFontSize->currentText().toStdU16String());
}

// The new font's names; the stored icon names stay, shown where they match.
void CSettingsPage::OnSelChangeIconFont() {
    UpdateData(true);
    for (CIconCombo* combo : m_cmbIcons) combo->clear();
    FillIconCombos();
}

void CSettingsPage::OnSelChangeIcon(int index) {
    const CIconCombo& combo = *m_cmbIcons[static_cast<std::size_t>(index)];
    std::u16string& name = this->*kIcons[static_cast<std::size_t>(index)].field;
    name = combo.currentIndex() <= 0 ? std::u16string() : combo.currentText().toStdU16String();
}

}  // namespace tunedock::ui
