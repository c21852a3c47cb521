// A shown window holding one colour picker, with every notification kept.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <vector>

#include "ui/color_picker.h"
#include "ui/color_popup.h"

namespace tunedock::testing {

struct Notification {
    int message;
    COLORREF color;
    int controlId;
    bool operator==(const Notification&) const = default;
};

inline void PrintTo(const Notification& n, std::ostream* out) {
    *out << "{" << n.message << ", 0x" << std::hex << n.color << std::dec << ", " << n.controlId << "}";
}

class PickerFixture : public ::testing::Test {
protected:
    static constexpr int kId = 151;

    void SetUp() override {
        m_window.resize(300, 200);
        m_window.move(100, 100);
        m_picker = new ui::CColorPicker(&m_window);
        m_picker->setProperty("controlId", kId);
        m_picker->setGeometry(20, 20, 120, 12);
        m_picker->AdjustSize();
        m_window.show();
        QObject::connect(m_picker, &ui::CColorPicker::Notify, [this](int message, COLORREF color, int id) {
            m_notes.push_back({message, color, id});
        });
    }

    // Clicks the picker and answers its pop-up.
    ui::CColorPopup* Open(COLORREF color) {
        m_picker->SetColor(color);
        QTest::mouseClick(m_picker, Qt::LeftButton);
        return Popup();
    }
    ui::CColorPopup* Popup() const { return m_picker->findChild<ui::CColorPopup*>(); }
    // Lets a closed pop-up delete itself, and the window system catch up
    // with its closing (this platform deactivates the application when a
    // pop-up closes and activates it again with the next window shown).
    void Settle() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void Hover(ui::CColorPopup* popup, int cell) { QTest::mouseMove(popup, popup->CellRect(cell).center()); }

    QWidget m_window;
    ui::CColorPicker* m_picker = nullptr;
    std::vector<Notification> m_notes;
};

}  // namespace tunedock::testing
