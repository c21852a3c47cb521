/*
 * Runs a modal tabbed dialog that keeps a tab bar and a stack of pages in step by index. Tab
 * clicks, the page keys and SetActivePage all act through the tab bar's change signal, so
 * OnTabChanged decides whether a switch is refused. ShowPage then builds the page on first use and
 * records it as active. DoModal shows the start page directly, without that signal. OK asks only
 * the active page for its values, since the others gave theirs when they were left.
 */
#include "ui/property_sheet_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "ui/property_page.h"

namespace tunedock::ui {

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent),
      m_startPage(startPage),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this)) {
    setWindowTitle(caption);
    setModal(true);
    m_stack->setFrameShape(QFrame::StyledPanel);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack);
    layout->addSpacing(8);
    layout->addWidget(m_buttons);
    connect(m_tabs, &QTabBar::currentChanged, this, &CPropertySheet::OnTabChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CPropertySheet::OnOK);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, &CPropertySheet::OnHelp);
    // Plain captions: some styles give these buttons stock icons, and a red
    // one on Help reads as an error.
    for (QAbstractButton* button : m_buttons->buttons()) button->setIcon(QIcon());
    // A filter on the application sees the events of every widget in it, which is why eventFilter
    // checks for itself that the target belongs to this sheet.
    qApp->installEventFilter(this);
}

namespace {

// The desktop's keys for a tabbed dialog: the page step each one takes.
struct PageKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int step;
};
const PageKey kPageKeys[] = {
    {Qt::Key_Tab, Qt::ControlModifier, +1},
    {Qt::Key_PageDown, Qt::ControlModifier, +1},
    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {Qt::Key_PageUp, Qt::ControlModifier, -1},
};

int PageStep(const QKeyEvent& key) {
    // Page Up and Page Down on the numeric keypad carry an extra modifier; without dropping it
    // they would match no row.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    for (const PageKey& row : kPageKeys)
        if (key.key() == row.key && modifiers == row.modifiers) return row.step;
    return 0;
}

}  // namespace

// Seen before any control of the sheet, whichever has the focus, so no
// control's own use of the keys can take them.
bool CPropertySheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf is false across window borders, so keys pressed in a dialog opened from a page
    // are left alone.
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    const int step = PageStep(*static_cast<QKeyEvent*>(event));
    if (step == 0) return false;
    StepPage(step);
    return true;
}

// Wraps round, as tabbed dialogs do; a page that refuses to be left stays.
void CPropertySheet::StepPage(int step) {
    if (m_pages.empty() || m_active < 0) return;
    const int count = PageCount();
    // Adding count keeps the remainder from going negative: from page 0 of 2, step -1 gives (0 - 1
    // + 2) % 2 = 1.
    SetActivePage((m_active + step + count) % count);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    m_pages.push_back(page);
    m_stack->addWidget(page);
    // A tab bar selects its first tab by itself and signals it; unblocked, that would build the
    // page before DoModal.
    QSignalBlocker quiet(m_tabs);
    m_tabs->addTab(page->Caption());
}

void CPropertySheet::SetPreview(QWidget* preview) {
    preview->setParent(this);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(0, preview);
    column->insertSpacing(1, 6);
}

CPropertyPage* CPropertySheet::ActivePage() const { return m_active >= 0 ? Page(m_active) : nullptr; }

bool CPropertySheet::SetActivePage(int index) {
    // The signal runs OnTabChanged before this call returns, so m_active already tells whether the
    // move was allowed.
    m_tabs->setCurrentIndex(index);
    return m_active == index;
}

int CPropertySheet::DoModal() {
    if (m_pages.empty()) return QDialog::Rejected;
    int start = m_startPage >= 0 && m_startPage < PageCount() ? m_startPage : 0;
    {
        QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(start);
    }
    // Called directly because the tab bar may already stand on start and would then signal
    // nothing.
    ShowPage(start);
    return exec();
}

void CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = Page(index);
    page->EnsureCreated();
    m_stack->setCurrentWidget(page);
    m_active = index;
    m_buttons->button(QDialogButtonBox::Help)->setEnabled(page->HasHelp());
}

void CPropertySheet::OnTabChanged(int index) {
    if (index == m_active || index < 0) return;
    if (CPropertyPage* leaving = ActivePage(); leaving && !leaving->OnKillActive()) {
        // The tab bar has already moved; it is put back silently so that the return is not taken
        // for another page change.
        QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_active);
        return;
    }
    ShowPage(index);
}

void CPropertySheet::OnOK() {
    if (CPropertyPage* page = ActivePage(); page && !page->OnKillActive()) return;
    // A page that was never shown has no controls, so its fields stay as the owner filled them.
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated()) page->OnOK();
    accept();
}

void CPropertySheet::OnHelp() {
    if (CPropertyPage* page = ActivePage(); page && page->HasHelp()) page->OnHelp();
}

}  // namespace tunedock::ui
