/*
 * Ties the Settings page's controls to the values of a player the page owns, finding each field
 * through the settings table's row for the control id. The first DoDataExchange caches the combo
 * pointers and connects the handlers; OnInitDialog then fills the lists from the loaded values.
 * Edits, colours, switches, loudness and the icon font travel by the exchange. The font name, font
 * size and icon combos are instead written to the values by their activated handlers, so an
 * exchange leaves those settings alone.
 */
#include "ui/settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>

#include "core/c_numbers.h"
#include "icons/icon_catalogue.h"
#include "icons/player_icons.h"
#include "platform/directory_search.h"
#include "platform/text.h"
#include "ui/color_picker.h"
#include "ui/font_name_combo.h"
#include "ui/icon_combo.h"
#include "ui/sheet_settings.h"
#include "ui/spin_button.h"

namespace tunedock::ui {
namespace {

constexpr int kIconFontCombo = 276;
constexpr int kFontSizeCombo = 5042;
constexpr int kFontNameCombo = 5043;
constexpr int kLoudnessCombo = 5113;

// The visitors' switches: remember the place, keep playing across pages,
// the waveform seek bar. The table's row of each says which option it is.
const int kSwitches[] = {5110, 5111, 5112};

// Each integer's edit box, in the order the page exchanges them. The
// settings table's row of each says which setting it edits, which spin is
// attached to it and the spin's range.
const int kIntegers[] = {5030, 5070, 5072, 5034, 5031, 5036, 5092, 609, 610, 1005, 1006};

const int kLabels[] = {5095, 5096, 5097, 5098, 5099, 5100};
// Play, pause, previous, next.
const int kIcons[] = {277, 278, 279, 280};
// The colour pickers, in the order the page exchanges them.
const int kColors[] = {151, 154, 153, 164, 156, 160, 161, 162};

std::vector<RequiredControl> MakeRequiredControls() {
    std::vector<RequiredControl> required = {{kIconFontCombo, ControlKind::kComboBox},
                                             {kFontSizeCombo, ControlKind::kComboBox},
                                             {kFontNameCombo, ControlKind::kComboBox},
                                             {kLoudnessCombo, ControlKind::kComboBox}};
    for (int id : kSwitches) required.push_back({id, ControlKind::kCheckBox});
    for (int id : kIntegers) {
        required.push_back({id, ControlKind::kEdit});
        // The spin's id comes from the table, so an id in kIntegers that has no row throws here,
        // on the first call of RequiredControls.
        required.push_back({SheetSetting(SheetPage::kSettings, id).spinControl, ControlKind::kSpin});
    }
    for (int id : kLabels) required.push_back({id, ControlKind::kEdit});
    for (int id : kIcons) required.push_back({id, ControlKind::kComboBox});
    for (int id : kColors) required.push_back({id, ControlKind::kButton});
    return required;
}

// The first item after start (from the top for -1), wrapping round, that
// begins with prefix ignoring case; -1 when none does.
int FindItemStartingWith(const QComboBox& combo, int start, std::u16string_view prefix) {
    const int count = combo.count();
    for (int step = 1; step <= count; ++step) {
        // The start item itself is tested last: with 4 items, start 0 visits 1, 2, 3, 0, and start
        // -1 visits 0, 1, 2, 3. An empty combo never enters the loop, so there is no division by
        // zero.
        int index = (start + step) % count;
        if (StartsWithNoCase(combo.itemText(index).toStdU16String(), prefix)) return index;
    }
    return -1;
}

// "Off", or the level with its unit ("-16 LUFS"); the item keeps the stored text.
void FillChoices(QComboBox& combo, const SettingRow& row) {
    for (const SettingChoice& choice : row.choices) {
        QString text = QString::fromStdU16String(std::u16string(choice.cssValue));
        QString shown = choice.value == 0 ? QStringLiteral("Off") : text + QString::fromLatin1(row.unit);
        combo.addItem(shown, text);
    }
}

// A name without its last dot and what follows.
std::u16string FileTitle(const std::u16string& name) { return name.substr(0, name.rfind(u'.')); }

}  // namespace

// Takes ownership of values, which must not be null because Values() dereferences it. The controls
// do not exist yet, so the owner can still fill the values until the page is first shown.
CSettingsPage::CSettingsPage(DialogTemplate dialog, std::unique_ptr<CArdvaneExtension> values, QWidget* parent)
    : CPropertyPage(std::move(dialog), parent), m_values(std::move(values)) {}

// The row holds a pointer to member, so the result refers to the live field of the page's player
// and writing to it changes the setting. The control must belong to an integer row; one without a
// row throws. Color and Text work the same way for their types.
std::int32_t& CSettingsPage::Integer(int control) {
    return Values().*SheetSetting(SheetPage::kSettings, control).integer;
}

COLORREF& CSettingsPage::Color(int control) { return Values().*SheetSetting(SheetPage::kSettings, control).color; }

std::u16string& CSettingsPage::Text(int control) { return Values().*SheetSetting(SheetPage::kSettings, control).text; }

const std::u16string& CSettingsPage::Text(int control) const {
    return Values().*SheetSetting(SheetPage::kSettings, control).text;
}

std::span<const RequiredControl> CSettingsPage::RequiredControls() {
    // Kept static because the returned span only points into it.
    static const std::vector<RequiredControl> required = MakeRequiredControls();
    return required;
}

// DoDataExchange fetches these ids as CColorPicker and CIconCombo, so the factories here must go
// on making those types.
std::map<int, ControlFactory> CSettingsPage::CustomControls() {
    std::map<int, ControlFactory> custom;
    for (int id : kColors) custom[id] = [](const DialogControl&, QWidget* parent) { return new CColorPicker(parent); };
    for (int id : kIcons) custom[id] = [](const DialogControl&, QWidget* parent) { return new CIconCombo(parent); };
    custom[kFontNameCombo] = [](const DialogControl&, QWidget* parent) { return new CFontNameCombo(parent); };
    return custom;
}

void CSettingsPage::DoDataExchange(CDataExchange& exchange) {
    // OnSelChangeIconFont depends on this line to bring the newly picked font into the values
    // before the icon lists are rebuilt.
    DDX_CBString(exchange, kIconFontCombo, Text(kIconFontCombo));
    // A null pointer marks the first exchange. The block must run only once, or every handler
    // would be connected again and run several times for one change.
    if (!m_cmbIconFont) {
        const DialogControls& controls = exchange.Controls();
        m_cmbIconFont = controls.Get<QComboBox>(kIconFontCombo);
        m_cmbFontSize = controls.Get<QComboBox>(kFontSizeCombo);
        m_cmbFontName = controls.Get<QComboBox>(kFontNameCombo);
        for (std::size_t i = 0; i < m_cmbIcons.size(); ++i) {
            m_cmbIcons[i] = controls.Get<CIconCombo>(kIcons[i]);
            // activated is emitted for the user's choices only, not for setCurrentIndex, so
            // filling or clearing a list never overwrites the stored name.
            connect(m_cmbIcons[i], &QComboBox::activated, this, [this, i] { OnSelChangeIcon(static_cast<int>(i)); });
        }
        for (int id : kColors) controls.Get<CColorPicker>(id)->AdjustSize();
        connect(m_cmbFontName, &QComboBox::activated, this, &CSettingsPage::OnSelChangeFontName);
        connect(m_cmbFontSize, &QComboBox::activated, this, &CSettingsPage::OnSelChangeFontSize);
        connect(m_cmbIconFont, &QComboBox::activated, this, &CSettingsPage::OnSelChangeIconFont);
        // Must come after the connections above: Qt runs slots in the order they were connected,
        // so the handlers have stored the new value by the time the sheet hears of the change.
        ConnectChangeNotifications(controls);
    }
    for (int id : kIntegers) DDX_Text(exchange, id, Integer(id));
    for (int id : kLabels) DDX_Text(exchange, id, Text(id));
    for (int id : kColors) DDX_PickerColor(exchange, id, Color(id));
    for (int id : kSwitches) {
        const SettingRow& row = SheetSetting(SheetPage::kSettings, id);
        // A switch is kept as an entry in the player's map and not as a bool member, so it passes
        // through a local that is stored afterwards, and only when saving without a failure so
        // far.
        bool on = SwitchValue(*m_values, row);
        DDX_Check(exchange, id, on);
        if (exchange.m_bSaveAndValidate && !exchange.Failed()) StoreSheetSwitch(*m_values, row, on);
    }
    ExchangeLoudness(exchange);
}

// The list shows the stored level, or the default for a text no item has.
void CSettingsPage::ExchangeLoudness(CDataExchange& exchange) {
    const SettingRow& row = SheetSetting(SheetPage::kSettings, kLoudnessCombo);
    auto* combo = exchange.Controls().Get<QComboBox>(kLoudnessCombo);
    // The list has to be filled before findData can select from it; later exchanges find it filled
    // and do not add the items twice.
    if (combo->count() == 0) FillChoices(*combo, row);
    if (!exchange.m_bSaveAndValidate) {
        QString stored = QString::fromStdU16String(std::u16string(OptionChoiceValue(*m_values, row)));
        combo->setCurrentIndex(combo->findData(stored));
    } else if (!exchange.Failed()) {
        // Stores the item's data and not its caption: an item shown as "-16 LUFS" stores "-16".
        StoreSheetChoice(*m_values, row, combo->currentData().toString().toStdU16String());
    }
}

// Every control tells the sheet of a change once its own handler has run.
void CSettingsPage::ConnectChangeNotifications(const DialogControls& controls) {
    // textChanged and toggled also fire when code sets a value; NotifyChanged drops those that
    // come during the build or an exchange.
    auto notify = [this] { NotifyChanged(); };
    for (QWidget* control : controls.InOrder()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) connect(edit, &QLineEdit::textChanged, this, notify);
        if (auto* combo = qobject_cast<QComboBox*>(control)) connect(combo, &QComboBox::activated, this, notify);
        if (auto* picker = qobject_cast<CColorPicker*>(control)) connect(picker, &CColorPicker::Notify, this, notify);
        if (auto* box = qobject_cast<QCheckBox*>(control)) connect(box, &QCheckBox::toggled, this, notify);
    }
}

bool CSettingsPage::OnInitDialog() {
    // Must run first: its exchange sets the combo pointers that the fill steps below use.
    CPropertyPage::OnInitDialog();
    SelectFontName();
    FillFontSizes();
    for (int id : kIntegers) {
        const SettingRow& row = SheetSetting(SheetPage::kSettings, id);
        Controls().Get<CSpinButton>(row.spinControl)->SetRange(row.range.low, row.range.high);
    }
    FillIconFonts();
    FillIconCombos();
    return true;
}

// The stored name's first match, else Arial; the stored name stays as it is.
void CSettingsPage::SelectFontName() {
    const std::u16string& stored = Text(kFontNameCombo);
    // An empty prefix would match the first item, whatever it is, so an empty name goes straight
    // to the fallback.
    int index = stored.empty() ? -1 : FindItemStartingWith(*m_cmbFontName, -1, stored);
    if (index < 0) index = FindItemStartingWith(*m_cmbFontName, 0, u"Arial");
    // Without Arial itself, the face the system shows for it.
    if (index < 0) index = m_cmbFontName->findText(QFontInfo(QFont(QStringLiteral("Arial"))).family());
    // With no match at all index is -1 and the combo shows no selection.
    m_cmbFontName->setCurrentIndex(index);
}

void CSettingsPage::FillFontSizes() {
    int selected = -1;
    for (const SettingChoice& size : SheetSetting(SheetPage::kSettings, kFontSizeCombo).choices) {
        // The count before adding is the index the new item will get. A stored size that is not
        // among the choices leaves selected at -1: nothing is shown as chosen, and the setting
        // keeps its value until the user picks one.
        if (size.value == Integer(kFontSizeCombo)) selected = m_cmbFontSize->count();
        m_cmbFontSize->addItem(QString::number(size.value));
    }
    m_cmbFontSize->setCurrentIndex(selected);
}

// "Font Awesome", then every sub-folder of the font library by title, but
// those whose title begins with "_" (or is empty, as a hidden folder's is).
void CSettingsPage::FillIconFonts() {
    const std::u16string& library = m_values->m_strFontLibraryFolder;
    if (library.empty()) {
        m_cmbIconFont->setEnabled(false);
        return;
    }
    // The pattern is appended without a separator, so the stored folder has to end in one.
    for (const DirectoryEntry& entry : SearchDirectory(library + u"*.*")) {
        if (!entry.isDirectory) continue;
        // A folder "icons.v2" is listed as "icons", "_old" is skipped, and ".cache" has an empty
        // title and is skipped too. A name without a dot is kept whole.
        std::u16string title = FileTitle(entry.name);
        if (!title.empty() && title[0] != u'_') m_cmbIconFont->addItem(QString::fromStdU16String(title));
    }
    // The first item stays selected when no folder matches the stored font, ignoring case.
    int selected = 0;
    for (int i = 0; i < m_cmbIconFont->count(); ++i) {
        if (EqualsNoCase(m_cmbIconFont->itemText(i).toStdU16String(), Text(kIconFontCombo))) {
            selected = i;
            break;
        }
    }
    m_cmbIconFont->setCurrentIndex(selected);
}

std::vector<std::u16string> CSettingsPage::IconNames() const {
    std::vector<std::u16string> names;
    const std::u16string& iconFont = Text(kIconFontCombo);
    // These two fonts have their names in built-in tables; the names for any other font are read
    // by way of the library folder.
    if (IsFontAwesome(iconFont) || IsMaterialIcons(iconFont)) {
        for (const IconRow& row : IsFontAwesome(iconFont) ? g_FontAwesomeIcons : g_MaterialIcons)
            names.emplace_back(row.name);
        return names;
    }
    StringArray entries;
    icons::IconFontMap(m_values->m_strFontLibraryFolder, iconFont.c_str(), entries);
    for (const std::u16string& entry : entries) names.emplace_back(IconEntryName(entry));
    return names;
}

// Appends to the lists, so a caller that refills them has to clear them first, as
// OnSelChangeIconFont does.
void CSettingsPage::FillIconCombos() {
    const int height = m_cmbIconFont->height();
    // The "no icon" entry must stay first: index 0 stands for an empty stored name here and in
    // OnSelChangeIcon.
    QStringList names(QString::fromStdU16String(kNoIconItem));
    for (const std::u16string& name : IconNames()) names += QString::fromStdU16String(name);
    for (CIconCombo* combo : m_cmbIcons) {
        combo->setGeometry(combo->x(), combo->y(), combo->width(), height);
        // Holds back repainting while a possibly long list is added.
        combo->setUpdatesEnabled(false);
        combo->SetIconFont(Text(kIconFontCombo), m_values->m_strFontLibraryFolder);
        combo->addItems(names);
        combo->setUpdatesEnabled(true);
    }
    for (std::size_t i = 0; i < m_cmbIcons.size(); ++i) {
        const std::u16string& stored = Text(kIcons[i]);
        // Starting from 0 tests the real icons before the "no icon" entry. A name the font does
        // not have shows as item 0, but the stored text is not changed, so it can match again
        // after another change of font.
        int index = stored.empty() ? -1 : FindItemStartingWith(*m_cmbIcons[i], 0, stored);
        m_cmbIcons[i]->setCurrentIndex(index > 0 ? index : 0);
    }
}

void CSettingsPage::OnSelChangeFontName() {
    // Without a selection the stored name is kept.
    if (m_cmbFontName->currentIndex() >= 0) Text(kFontNameCombo) = m_cmbFontName->currentText().toStdU16String();
}

void CSettingsPage::OnSelChangeFontSize() {
    if (m_cmbFontSize->currentIndex() >= 0)
        Integer(kFontSizeCombo) = ParseCInt(m_cmbFontSize->currentText().toStdU16String());
}

// The new font's names; the stored icon names stay, shown where they match.
void CSettingsPage::OnSelChangeIconFont() {
    // IconNames and SetIconFont work from the stored font, so the pick has to reach the values
    // first. This is a full exchange, so the page's other edits are taken along with it.
    UpdateData(true);
    for (CIconCombo* combo : m_cmbIcons) combo->clear();
    FillIconCombos();
}

void CSettingsPage::OnSelChangeIcon(int index) {
    const CIconCombo& combo = *m_cmbIcons[static_cast<std::size_t>(index)];
    std::u16string& name = Text(kIcons[static_cast<std::size_t>(index)]);
    // Both "no icon" (0) and no selection (-1) store an empty name, which FillIconCombos shows as
    // item 0 again.
    name = combo.currentIndex() <= 0 ? std::u16string() : combo.currentText().toStdU16String();
}

}  // namespace tunedock::ui
