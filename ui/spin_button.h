// An up-down control attached to the edit box before it: its arrows and the
// edit's Up and Down keys step the integer in the edit within the range.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tunedock::ui {

class CSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButton(QWidget* parent = nullptr);

    // Takes the buddy's right edge: the buddy narrows by this control's width.
    void AttachToBuddy(QLineEdit* buddy);
    void SetRange(int low, int high);
    int Low() const { return m_low; }
    int High() const { return m_high; }
    QLineEdit* Buddy() const { return m_buddy; }

    // One step up (+1) or down (-1) from the buddy's value, kept in range.
    void Step(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_low = 0;
    int m_high = 100;
    int m_position = 0;  // the last value in range, for a buddy that holds no integer
};

}  // namespace tunedock::ui
