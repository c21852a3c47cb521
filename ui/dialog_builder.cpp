/*
 * Loads a dialog template from the module's resources and turns it into child widgets of a window.
 * LoadDialogTemplate comes first and refuses a template that lacks a control the caller's code
 * needs. BuildDialog then derives the font, the base units and the window size, and walks the
 * controls in template order: a custom factory or the kind table makes the widget, Place gives it
 * its pixels, and DialogControls records it. Tab order is linked last, when the focus policies are
 * settled.
 */
#include "ui/dialog_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "platform/resources.h"
#include "ui/spin_button.h"

namespace tunedock::ui {
namespace {

// Windows' MulDiv for the non-negative values of dialog layout: rounds half up.
int MulDiv(int value, int numerator, int denominator) {
    // The product is formed in 64 bits, so it cannot overflow before the division. Adding half the
    // denominator does the rounding: 7 units at a base of 6 give (42 + 2) / 4 = 11 for 10.5.
    return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) / denominator);
}

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

QWidget* MakeLabel(const DialogControl& control, QWidget* parent) {
    auto* label = new QLabel(ToQString(control.caption), parent);
    // Without this Qt guesses the format, and a caption that looks like markup would be drawn as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* MakeEdit(const DialogControl& control, QWidget* parent) {
    auto* edit = new QLineEdit(ToQString(control.caption), parent);
    edit->setFrame((control.style & kBorder) != 0);
    return edit;
}

QWidget* MakeButton(const DialogControl& control, QWidget* parent) {
    auto* button = new QPushButton(ToQString(control.caption), parent);
    if (control.style & kDefaultButton) button->setDefault(true);
    return button;
}

QWidget* MakeCheckBox(const DialogControl& control, QWidget* parent) {
    return new QCheckBox(ToQString(control.caption), parent);
}

QWidget* MakeGroupBox(const DialogControl& control, QWidget* parent) {
    auto* group = new QGroupBox(ToQString(control.caption), parent);
    // The group box is a sibling of the controls it frames, not their parent, so where it lies
    // above them it would otherwise take their clicks.
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    return group;
}

QWidget* MakeComboBox(const DialogControl&, QWidget* parent) { return new QComboBox(parent); }

QWidget* MakeListView(const DialogControl& control, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderHidden((control.style & kReport) == 0);
    list->header()->setSectionsClickable((control.style & kNoSortHeader) == 0);
    // Together with the next line this lets a column be as narrow as it is set, even zero, and
    // keeps the last one from being stretched over the rest of the header.
    list->header()->setMinimumSectionSize(0);
    list->header()->setStretchLastSection(false);
    list->setFrameShape((control.style & kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    return list;
}

QWidget* MakeSpin(const DialogControl&, QWidget* parent) { return new CSpinButton(parent); }

struct KindRow {
    ControlKind kind;
    QWidget* (*make)(const DialogControl&, QWidget*);
};

const KindRow kKinds[] = {
    {ControlKind::kLabel, MakeLabel},       {ControlKind::kEdit, MakeEdit},
    {ControlKind::kButton, MakeButton},     {ControlKind::kGroupBox, MakeGroupBox},
    {ControlKind::kComboBox, MakeComboBox}, {ControlKind::kListView, MakeListView},
    {ControlKind::kSpin, MakeSpin},         {ControlKind::kCheckBox, MakeCheckBox},
};

// A kind without a row in the table still gets a plain QWidget, so the result is never null and
// the control keeps its place and id.
QWidget* MakeStandard(const DialogControl& control, QWidget* parent) {
    for (const KindRow& row : kKinds)
        if (row.kind == control.kind) return row.make(control, parent);
    return new QWidget(parent);
}

// A combo box's template height holds its drop-down list too.
void PlaceComboBox(QComboBox& combo, const DialogControl& control, const QRect& area) {
    for (const std::u16string& item : control.items) combo.addItem(ToQString(item));
    combo.setCurrentIndex(-1);  // a new list has no selection
    int closedHeight = combo.sizeHint().height();
    combo.setGeometry(area.x(), area.y(), area.width(), closedHeight);
    int itemHeight = std::max(1, combo.fontMetrics().height());
    // What the closed field leaves of the template's height, in whole text lines: 100 pixels with
    // a 24 pixel field and 15 pixel lines show 76 / 15 = 5 items. The lower bounds of 1 prevent a
    // division by zero and keep one row when the template is no taller than the field.
    combo.setMaxVisibleItems(std::max(1, (area.height() - closedHeight) / itemHeight));
}

// A label box one dialog line high is a pixel or more short of the line the
// text layout draws (the font's fractional ascent and descent round up
// there), and a caption wider than its box wraps onto a second line: either
// way the text is cut. The box grows down to what its text needs.
void PlaceLabel(QLabel& label, const QRect& area) {
    label.setGeometry(area);
    // Only the height can change, and only upwards: a 13 pixel box whose wrapped text needs 15
    // becomes 15, while a box with room to spare keeps its template height.
    label.resize(area.width(), std::max(area.height(), label.heightForWidth(area.width())));
}

// Combo boxes and labels leave early because their height is not simply the template's. A spin
// button attaches only to an edit box made directly before it, and only with both styles set;
// otherwise it stays in its own rectangle. For the first control previous is null, which
// qobject_cast passes through.
void Place(QWidget& widget, const DialogControl& control, const QRect& area, QWidget* previous) {
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        PlaceComboBox(*combo, control, area);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        PlaceLabel(*label, area);
        return;
    }
    widget.setGeometry(area);
    auto* spin = qobject_cast<CSpinButton*>(&widget);
    auto* buddy = qobject_cast<QLineEdit*>(previous);
    if (spin && buddy && (control.style & kAutoBuddy) && (control.style & kAlignRight)) spin->AttachToBuddy(buddy);
}

// Qt links two widgets at a time, so previous moves on only at widgets that Tab can reach; the
// others are stepped over without breaking the chain.
void SetTabOrder(const std::vector<QWidget*>& controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (!(control->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace

// Converts the edges rather than the size, so controls that touch in dialog units also touch in
// pixels. With baseX 6, x 1 and width 1 run from 2 (1.5 rounded) to 3, one pixel wide, where the
// width converted alone would give 2.
QRect DialogUnits::ToPixels(const DialogRect& rect) const {
    int left = MulDiv(rect.x, baseX, 4);
    int top = MulDiv(rect.y, baseY, 8);
    int right = MulDiv(rect.x + rect.width, baseX, 4);
    int bottom = MulDiv(rect.y + rect.height, baseY, 8);
    return QRect(left, top, right - left, bottom - top);
}

QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font;
    font.setFamilies({QString::fromStdU16String(dialog.fontFace), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSize(dialog.fontPoints);
    return font;
}

// As Windows measures a dialog font: the alphabet's average width, rounded,
// and the font's height.
DialogUnits BaseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters' advance divided by 26 is twice the average width; adding 1 before halving
    // rounds it. An advance of 345 gives 13, then 14 / 2 = 7.
    return DialogUnits{(alphabet / 26 + 1) / 2, metrics.height()};
}

void DialogControls::Add(int id, QWidget* widget) {
    // Controls with the static id cannot be found by id but keep their place in the order. For
    // other ids a later control replaces an earlier one in the map, while both stay in m_inOrder.
    if (id != kStaticControlId) m_byId[id] = widget;
    m_inOrder.push_back(widget);
}

// Null for an unknown id. Get passes that null on and also returns null for a widget of another
// type, so one test covers both.
QWidget* DialogControls::Find(int id) const {
    auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

DialogControls BuildDialog(const DialogTemplate& dialog, QWidget& into, const std::map<int, ControlFactory>& custom) {
    QFont font = TemplateFont(dialog);
    DialogUnits units = BaseUnits(font);
    // Set before any control exists: the children inherit this font, and Place measures combo
    // boxes and labels with it.
    into.setFont(font);
    into.setWindowTitle(QString::fromStdU16String(dialog.caption));
    QRect size = units.ToPixels(DialogRect{0, 0, dialog.width, dialog.height});
    into.resize(size.size());
    // The controls sit at fixed positions, so a window smaller than the template would cut them
    // off.
    into.setMinimumSize(size.size());

    DialogControls controls;
    QWidget* previous = nullptr;
    for (const DialogControl& control : dialog.controls) {
        auto factory = custom.find(control.id);
        // A factory registered for the id wins over the control's kind. It must return a widget,
        // since the result is used at once.
        QWidget* widget = factory != custom.end() ? factory->second(control, &into) : MakeStandard(control, &into);
        widget->setProperty("controlId", control.id);
        // Without the tab-stop style a widget can still be clicked into, but SetTabOrder will skip
        // it because it no longer has Qt::TabFocus. Widgets that Tab would not reach anyway keep
        // their policy.
        if (!(control.style & kTabStop) && (widget->focusPolicy() & Qt::TabFocus))
            widget->setFocusPolicy(Qt::ClickFocus);
        Place(*widget, control, units.ToPixels(control.rect), previous);
        controls.Add(control.id, widget);
        previous = widget;
    }
    SetTabOrder(controls.InOrder());
    return controls;
}

bool LoadDialogTemplate(int id, std::span<const RequiredControl> required, DialogTemplate& dialog, std::string& error) {
    std::optional<ResourceBytes> bytes = FindModuleResource(kDialogResource, ResourceId(id));
    if (!bytes) {
        error = "dialog " + std::to_string(id) + ": no such resource";
        return false;
    }
    if (!ReadDialogTemplate(*bytes, dialog, error)) {
        error = "dialog " + std::to_string(id) + ": " + error;
        return false;
    }
    // A control with the right id but another kind counts as missing, since code that asks for it
    // by widget type could get null. By now dialog is already filled, so callers must go by the
    // result and not by its contents.
    for (const RequiredControl& need : required) {
        auto found = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                  [&](const DialogControl& control) { return control.id == need.id; });
        if (found == dialog.controls.end() || found->kind != need.kind) {
            error = "dialog " + std::to_string(id) + ": control " + std::to_string(need.id) + " is missing";
            return false;
        }
    }
    return true;
}

}  // namespace tunedock::ui
