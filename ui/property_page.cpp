/*
 * Builds a sheet page's controls on demand and moves values between them and the page's fields.
 * EnsureCreated builds the dialog and then loads it; after that UpdateData and PeekData both run
 * the subclass's DoDataExchange, and NotifyChanged passes on edits only outside such a run.
 */
#include "ui/property_page.h"

#include <utility>

#include "ui/help_document.h"

namespace tunedock::ui {

CPropertyPage::CPropertyPage(DialogTemplate dialog, QWidget* parent) : QWidget(parent), m_template(std::move(dialog)) {
    QSize size =
        BaseUnits(TemplateFont(m_template)).ToPixels(DialogRect{0, 0, m_template.width, m_template.height}).size();
    setMinimumSize(size);
    resize(size);
}

void CPropertyPage::EnsureCreated() {
    if (m_created) return;
    // Set before the build, so a nested call returns at once instead of building twice.
    m_created = true;
    m_controls = BuildDialog(m_template, *this, CustomControls());
    const bool focusFirst = OnInitDialog();
    // Set only after the fields are loaded, so PeekData cannot read half-filled controls back into
    // them.
    m_ready = true;
    if (!focusFirst) return;
    // As a dialog that answers true to its initialisation: the first control
    // the Tab key stops at takes the focus.
    for (QWidget* control : m_controls.InOrder()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

bool CPropertyPage::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(*this, m_controls, saveAndValidate);
    // The earlier value is restored afterwards, so an exchange nested in another leaves the outer
    // one silent.
    const bool wasExchanging = std::exchange(m_exchanging, true);
    DoDataExchange(exchange);
    m_exchanging = wasExchanging;
    return !exchange.Failed();
}

void CPropertyPage::PeekData() {
    if (!m_ready) return;
    CDataExchange exchange(*this, m_controls, true, true);
    const bool wasExchanging = std::exchange(m_exchanging, true);
    DoDataExchange(exchange);
    m_exchanging = wasExchanging;
}

void CPropertyPage::NotifyChanged() {
    if (m_ready && !m_exchanging) emit Changed();
}

bool CPropertyPage::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CPropertyPage::OnHelp() { OpenHelpDocument(); }

}  // namespace tunedock::ui
