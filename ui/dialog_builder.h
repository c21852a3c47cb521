// Turns a dialog template into Qt widgets: one widget per control, placed by
// converting dialog units with the base units of the template's font, in the
// template's tab order.
#pragma once

#include <QFont>
#include <QRect>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

class QWidget;

namespace tunedock::ui {

// A quarter of the average character width and an eighth of the character
// height of a font, in pixels: what one horizontal and one vertical dialog
// unit measure.
struct DialogUnits {
    int baseX = 0;
    int baseY = 0;
    QRect ToPixels(const DialogRect& rect) const;
};

// The template's face at its size; installed sans faces stand in for a face
// the system does not have.
QFont TemplateFont(const DialogTemplate& dialog);
DialogUnits BaseUnits(const QFont& font);

// The controls of one built dialog, by id and in tab order.
class DialogControls {
public:
    void Add(int id, QWidget* widget);
    QWidget* Find(int id) const;
    template <typename Widget>
    Widget* Get(int id) const {
        return qobject_cast<Widget*>(Find(id));
    }
    const std::vector<QWidget*>& InOrder() const { return m_inOrder; }

private:
    std::map<int, QWidget*> m_byId;
    std::vector<QWidget*> m_inOrder;
};

// Makes the widget of one control instead of the kind's standard widget.
using ControlFactory = std::function<QWidget*(const DialogControl& control, QWidget* parent)>;

// Sizes into to the dialog, sets its caption and font, and creates every
// control as its child.
DialogControls BuildDialog(const DialogTemplate& dialog, QWidget& into,
                           const std::map<int, ControlFactory>& custom = {});

// A control a dialog's code relies on.
struct RequiredControl {
    int id;
    ControlKind kind;
};

// The module's own template by resource id, checked to hold the controls
// that its code needs. False and a message otherwise.
bool LoadDialogTemplate(int id, std::span<const RequiredControl> required, DialogTemplate& dialog, std::string& error);

}  // namespace tunedock::ui
