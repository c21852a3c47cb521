/*
 * Moves values between dialog controls and variables, in the direction m_bSaveAndValidate gives.
 * The DDX functions look up their control by id and do nothing if it is absent or an earlier
 * exchange has failed, so after the first reported error the remaining variables keep their
 * values. Integers go through a parser of their own, which must use up the whole text.
 */
#include "ui/data_exchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <limits>

#include "platform/text.h"

namespace tunedock::ui {

const char* const kIntegerEntryMessage = "Please enter an integer.";

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::size_t SkipBlanks(std::u16string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// strtol with base 10 from start: the value, and where reading stopped
// (start itself when no digits were read).
std::int32_t ReadDecimal(std::u16string_view text, std::size_t start, std::size_t& end) {
    std::size_t at = start;
    while (at < text.size() && IsCSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
    std::size_t digits = at;
    long long value = 0;
    // 2147483648, the size of the smallest 32-bit value. Capping at it after each digit keeps
    // value from overflowing however long the number is; a positive result is later cut to
    // 2147483647.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min(kLimit, value * 10 + (text[at] - u'0'));
    // A sign without digits, such as "-", counts as nothing read, so the end goes back to the
    // start.
    if (at == digits) {
        end = start;
        return 0;
    }
    end = at;
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

std::optional<std::int32_t> ParseDialogInteger(std::u16string_view text) {
    std::size_t start = SkipBlanks(text, 0);
    char16_t first = start < text.size() ? text[start] : u'\0';
    std::size_t end = start;
    std::int32_t value = ReadDecimal(text, start, end);
    // Zero is also what unreadable text yields, so it is accepted only if the text begins with 0.
    // This refuses "" and "abc", and "-0" as well.
    if (value == 0 && first != u'0') return std::nullopt;
    // Only blanks may follow the number: "12 " is accepted, "12x" and "1 2" are not.
    if (SkipBlanks(text, end) != text.size()) return std::nullopt;
    return value;
}

void CDataExchange::Fail(QWidget* control, const QString& message) {
    // Set before the message box, which runs its own event loop until it is dismissed. Focus moves
    // afterwards, with the text selected so that typing replaces it.
    m_failed = true;
    QMessageBox::warning(&m_dialog, QStringLiteral("Tunedock"), message);
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

void DDX_Text(CDataExchange& exchange, int controlId, std::int32_t& value) {
    auto* edit = exchange.Controls().Get<QLineEdit>(controlId);
    if (exchange.Failed() || !edit) return;
    if (!exchange.m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    std::optional<std::int32_t> typed = ParseDialogInteger(edit->text().toStdU16String());
    if (!typed) {
        // In quiet mode a bad entry leaves value as it was and doesn't mark the exchange as
        // failed, so later fields are still read.
        if (!exchange.m_quiet) exchange.Fail(edit, QString::fromLatin1(kIntegerEntryMessage));
        return;
    }
    value = *typed;
}

void DDX_Text(CDataExchange& exchange, int controlId, std::u16string& value) {
    auto* edit = exchange.Controls().Get<QLineEdit>(controlId);
    if (exchange.Failed() || !edit) return;
    if (exchange.m_bSaveAndValidate)
        value = edit->text().toStdU16String();
    else
        edit->setText(ToQString(value));
}

void DDX_Check(CDataExchange& exchange, int controlId, bool& value) {
    auto* box = exchange.Controls().Get<QCheckBox>(controlId);
    if (exchange.Failed() || !box) return;
    if (exchange.m_bSaveAndValidate)
        value = box->isChecked();
    else
        box->setChecked(value);
}

void DDX_CBString(CDataExchange& exchange, int controlId, std::u16string& value) {
    auto* combo = exchange.Controls().Get<QComboBox>(controlId);
    if (exchange.Failed() || !combo) return;
    if (exchange.m_bSaveAndValidate) {
        // Without a selected item the variable keeps its old value.
        if (combo->currentIndex() >= 0) value = combo->currentText().toStdU16String();
        return;
    }
    if (value.empty()) return;
    for (int i = 0; i < combo->count(); ++i) {
        // The first match in list order is selected; if there is none, the selection stays as it
        // is.
        if (StartsWithNoCase(combo->itemText(i).toStdU16String(), value)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace tunedock::ui
