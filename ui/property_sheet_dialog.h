// A modal property sheet: its pages as tabs over OK, Cancel and Help (no
// Apply). Leaving a page, by its tab or by OK, first takes its values; a page
// that refuses keeps the sheet on it.
#pragma once

#include <QDialog>
#include <vector>

class QDialogButtonBox;
class QStackedWidget;
class QTabBar;

namespace tunedock::ui {

class CPropertyPage;

class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    CPropertySheet(const QString& caption, QWidget* parent, int startPage = 0);

    // The sheet takes ownership of the page.
    void AddPage(CPropertyPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    CPropertyPage* ActivePage() const;
    // Shows the page as leaving the current one allows; false when refused.
    bool SetActivePage(int index);

    // Shows preview above the tabs; the sheet takes ownership.
    void SetPreview(QWidget* preview);

    // Accepted or Rejected.
    int DoModal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepPage(int step);
    void OnTabChanged(int index);
    void OnOK();
    void OnHelp();
    void ShowPage(int index);

    std::vector<CPropertyPage*> m_pages;
    int m_startPage;
    int m_active = -1;
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QDialogButtonBox* m_buttons;
};

}  // namespace tunedock::ui
