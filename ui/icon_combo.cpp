/*
 * Draws a combo box whose items show an icon glyph in front of their name. The delegate sends the
 * list's rows to CIconCombo::DrawItem, and paintEvent sends the closed field there too, so both
 * look alike. DrawItem registers the icon font's file when needed, then takes the glyph and its
 * font from GlyphFor and GlyphFont. These depend on the font and folder given to SetIconFont, so
 * that call belongs before the first drawing.
 */
#include "ui/icon_combo.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "icons/icon_catalogue.h"
#include "icons/player_icons.h"
#include "ui/font_registry.h"

namespace tunedock::ui {
namespace {

constexpr std::size_t kMaxFaceNameLength = 31;

class IconItemDelegate final : public QAbstractItemDelegate {
public:
    explicit IconItemDelegate(CIconCombo& combo) : QAbstractItemDelegate(&combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_combo.DrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width is the name's offset, the name itself and a small right margin: at 96 dots per
        // inch a 50 pixel name needs 24 + 50 + 4 = 78.
        int textWidth = option.fontMetrics.horizontalAdvance(index.data().toString());
        return QSize(m_combo.ScaleForDpi(24) + textWidth + m_combo.ScaleForDpi(4), m_combo.MeasureItem());
    }

private:
    CIconCombo& m_combo;
};

int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) / denominator);
}

}  // namespace

IconItemLayout LayOutIconItem(const QRect& item, int dpi) {
    IconItemLayout layout;
    layout.glyph = QRect(item.left() + ScaleForDpi(2, dpi), item.top(), ScaleForDpi(18, dpi), item.height());
    layout.text = item.translated(ScaleForDpi(24, dpi), 0);
    return layout;
}

CIconCombo::CIconCombo(QWidget* parent, int dpi) : QComboBox(parent), m_nDpi(dpi) {
    // The delegate is a child of this combo box and is deleted with it, so its reference back
    // stays valid.
    setItemDelegate(new IconItemDelegate(*this));
}

// The qualifier is needed: the member's name hides the free function of the same name.
int CIconCombo::ScaleForDpi(int length) const { return ui::ScaleForDpi(length, m_nDpi); }

// Two icon fonts have lookups of their own that need only the item's name; any other font is
// looked up through the library folder.
std::u16string CIconCombo::GlyphFor(const std::u16string& name) const {
    if (IsFontAwesome(m_strIconFont)) return LookupFontAwesomeGlyph(name);
    if (IsMaterialIcons(m_strIconFont)) return LookupMaterialIconGlyph(name);
    return icons::FindIconGlyph(m_strFontLibraryFolder, m_strIconFont.c_str(), name.c_str());
}

QFont CIconCombo::GlyphFont(int dpiY) const {
    std::u16string face =
        icons::FamilyName(m_strFontLibraryFolder, m_strIconFont.c_str()).substr(0, kMaxFaceNameLength);
    QFont font(QString::fromStdU16String(face));
    // Converts 12 points to pixels: at 96 dots per inch 12 * 96 / 72 = 16. Qt needs a pixel size
    // above zero, hence the lower bound.
    font.setPixelSize(std::max(1, MulDiv(12, dpiY, 72)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

// Called for each glyph drawn, so the last font and folder are kept as a key and an unchanged pair
// returns at once. Changing either one makes a new key and registers again.
void CIconCombo::RegisterLibraryFont() {
    std::u16string key = m_strIconFont + u'|' + m_strFontLibraryFolder;
    if (key == m_registeredFor) return;
    m_registeredFor = key;
    if (!IsFontAwesome(m_strIconFont))
        RegisterFontFile(icons::IconFontFileName(m_strFontLibraryFolder, m_strIconFont.c_str()));
}

void CIconCombo::DrawItem(QPainter& painter, const QRect& item, int index, bool selected) {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    const QPalette& colors = palette();
    painter.fillRect(item, colors.color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(colors.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // With no item chosen, only the background and, when focused, the focus frame are drawn. This
    // exit needs its own restore to match the save above.
    if (index < 0) {
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = item;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        painter.restore();
        return;
    }
    const std::u16string text = itemText(index).toStdU16String();
    const IconItemLayout layout = LayOutIconItem(item, m_nDpi);
    // The first item has no glyph, so "(none)" must stay at index 0.
    if (index != 0) {
        // Has to precede the drawing, or Qt could not find a family that only the library's file
        // provides.
        RegisterLibraryFont();
        QFont previous = painter.font();
        painter.setFont(GlyphFont(painter.device()->logicalDpiY()));
        painter.drawText(layout.glyph, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdU16String(GlyphFor(text)));
        painter.setFont(previous);
    }
    painter.setFont(font());
    painter.drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdU16String(text));
    painter.restore();
}

// The selection field shows the chosen item the way the list draws it.
void CIconCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws just the frame and arrow; text and icon are emptied because DrawItem paints
    // the field's content.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The field is highlighted only while it has the focus and the list is closed. Without a
    // selection the index is -1 and DrawItem leaves the field empty.
    DrawItem(painter, field, currentIndex(), hasFocus() && !view()->isVisible());
}

}  // namespace tunedock::ui
