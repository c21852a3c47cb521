// The drop-down list of an icon font's icons: every item after "(none)" is
// drawn with its glyph, in the icon font, in front of its name.
#pragma once

#include <QComboBox>
#include <QFont>
#include <cstdint>
#include <string>
#include <utility>

#include "ui/dpi_scale.h"

namespace tunedock::ui {

inline constexpr char16_t kNoIconItem[] = u"(none)";

// Where an item draws: the glyph box 18 pixels wide, 2 in; the name 24 in.
struct IconItemLayout {
    QRect glyph;
    QRect text;
};
IconItemLayout LayOutIconItem(const QRect& item, int dpi);

class CIconCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CIconCombo(QWidget* parent = nullptr, int dpi = ScreenDpi());

    // A length for 96 dots per inch, in pixels of this list's screen.
    int ScaleForDpi(int length) const;
    // Every item's height.
    int MeasureItem() const { return ScaleForDpi(24); }
    // One item (index -1: none) into item, highlighted when selected.
    void DrawItem(QPainter& painter, const QRect& item, int index, bool selected);

    // What DrawItem draws the glyph of an item name with, in the list's icon
    // font and font library: the glyph text, and the font at 12 points for
    // dpiY dots per inch in the icon font's family.
    std::u16string GlyphFor(const std::u16string& name) const;
    QFont GlyphFont(int dpiY) const;

    std::int32_t m_nDpi;
    std::u16string m_strIconFont;
    std::u16string m_strFontLibraryFolder;

    // The font its entries are drawn in, and where the library lies.
    void SetIconFont(std::u16string iconFont, std::u16string libraryFolder) {
        m_strIconFont = std::move(iconFont);
        m_strFontLibraryFolder = std::move(libraryFolder);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RegisterLibraryFont();
    std::u16string m_registeredFor;
};

}  // namespace tunedock::ui
