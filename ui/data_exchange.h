// Moving values between a dialog's fields and its controls, in either
// direction, the way the class library's data exchange does: the first value
// that does not convert stops the exchange with a message and puts the focus
// on its control.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tunedock/extension.h>

#include "ui/dialog_builder.h"

namespace tunedock::ui {

// An edit box's text as a decimal integer: blanks and tabs around it, an
// optional sign, digits, saturating at the 32-bit limits. No digits, other
// text, or a zero not written as a plain "0" (such as "-0") give nothing.
std::optional<std::int32_t> ParseDialogInteger(std::u16string_view text);

class CDataExchange {
public:
    // quiet: a value that does not convert is passed over without a word and
    // its field keeps its value (for following the controls as they change).
    CDataExchange(QWidget& dialog, const DialogControls& controls, bool saveAndValidate, bool quiet = false)
        : m_bSaveAndValidate(saveAndValidate), m_quiet(quiet), m_dialog(dialog), m_controls(controls) {}

    const bool m_bSaveAndValidate;
    const bool m_quiet;

    const DialogControls& Controls() const { return m_controls; }
    // True once a value failed; every later exchange then does nothing.
    bool Failed() const { return m_failed; }
    // Tells the user, then gives the control the focus with its text selected.
    void Fail(QWidget* control, const QString& message);

private:
    QWidget& m_dialog;
    const DialogControls& m_controls;
    bool m_failed = false;
};

// Integers through an edit box: "%d" in, ParseDialogInteger out.
void DDX_Text(CDataExchange& exchange, int controlId, std::int32_t& value);
void DDX_Text(CDataExchange& exchange, int controlId, std::u16string& value);
// A check box: ticked is true.
void DDX_Check(CDataExchange& exchange, int controlId, bool& value);
// A drop-down list's text: loading selects the first item that begins with
// the value, ignoring case (a value that matches nothing changes nothing);
// saving takes the selected item's text, keeping the field when none is.
void DDX_CBString(CDataExchange& exchange, int controlId, std::u16string& value);

// The message of an edit box that holds no integer.
extern const char* const kIntegerEntryMessage;

}  // namespace tunedock::ui
