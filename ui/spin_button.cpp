/*
 * Steps an integer that lives as text in a line edit, driven by two auto-repeating arrow buttons
 * or by the Up and Down keys that an event filter catches on that edit. Both routes end in Step,
 * which reads the text again, clamps it, moves by one and writes the result back. AttachToBuddy
 * has to come first, once the edit has its full geometry, since Step does nothing without a buddy.
 */
#include "ui/spin_button.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/data_exchange.h"

namespace tunedock::ui {
namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(ArrowButton(this, Qt::UpArrow)), m_down(ArrowButton(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::AttachToBuddy(QLineEdit* buddy) {
    m_buddy = buddy;
    QRect area = buddy->geometry();
    // At most half the edit is taken. With an extent of 16 and an edit 100 wide at x = 10, width
    // is 18: the edit keeps 82, and this control starts at 109 - 18 + 1 = 92, because
    // QRect::right() is left + width - 1.
    int width = std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2, area.width() / 2);
    buddy->setGeometry(area.adjusted(0, 0, -width, 0));
    setGeometry(area.right() - width + 1, area.top(), width, area.height());
    buddy->installEventFilter(this);
}

void CSpinButton::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    m_position = std::clamp(m_position, low, high);
}

void CSpinButton::Step(int direction) {
    if (!m_buddy) return;
    if (std::optional<int> value = ParseDialogInteger(m_buddy->text().toStdU16String()))
        m_position = std::clamp(*value, m_low, m_high);
    // The typed value was clamped before this step, so 150 in a range of 0 to 100 steps down to 99
    // and not to 100.
    m_position = std::clamp(m_position + direction, m_low, m_high);
    m_buddy->setText(QString::number(m_position));
    m_buddy->selectAll();
}

bool CSpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tunedock::ui
