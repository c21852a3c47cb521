#include "ui/property_page.h"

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
    m_created = true;
    m_controls = BuildDialog(m_template, *this, CustomControls());
    OnInitDialog();
}

bool CPropertyPage::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(*this, m_controls, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

bool CPropertyPage::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CPropertyPage::OnHelp() { OpenHelpDocument(); }

}  // namespace tunedock::ui
