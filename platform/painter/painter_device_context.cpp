/*
 * Carries out device context calls with a QPainter that is opened on the device at construction
 * and ended at destruction. Pens, brushes and fonts live in one map under number handles, with one
 * handle of each kind selected. Shapes read the selected pen and brush, and text the selected
 * font, at the moment they are drawn, so selecting changes only later drawing. The text colour and
 * background mode are kept apart from these objects.
 */
#include "platform/painter/painter_device_context.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPalette>
#include <QRectF>
#include <QString>

namespace tunedock::painter {
namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF ToColorRef(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

// A length of -1 must not reach fromUtf16, which would then read on to a terminating zero.
QString ToQString(const char16_t* text, int length) {
    return text && length > 0 ? QString::fromUtf16(text, length) : QString();
}

// left..right and top..bottom, swapped where reversed, right and bottom excluded.
QRect ToQRect(int left, int top, int right, int bottom) {
    // A QRect made from two points includes both, hence the minus one: 10 and 20 give pixels 10 to
    // 19, width 10. Equal edges give width 0.
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

// The outline of a one-unit pen runs along the outermost pixels, as on the
// designer's own surface, so the figure covers exactly its rectangle.
QRectF OutlineRect(int left, int top, int right, int bottom) {
    QRect pixels = ToQRect(left, top, right, bottom);
    // The half moves the pen's centre line onto pixel centres. For 0 to 10 the line runs from 0.5
    // to 9.5, and a stroke one unit wide then covers 0 to 10. An empty rectangle gets size 0, not
    // -1.
    return QRectF(pixels.left() + 0.5, pixels.top() + 0.5, std::max(pixels.width() - 1, 0),
                  std::max(pixels.height() - 1, 0));
}

// Limits both kinds of height; its square still fits a 32-bit int, which the cell scaling in
// ToQFont needs.
constexpr int kLargestPixelSize = 0x7FFF;

QFont ToQFont(const LOGFONTW& description) {
    QFont font;
    // The name ends at the first zero, or with the array when it is full and has none.
    QString face = QString::fromUtf16(
        description.lfFaceName, std::find(std::begin(description.lfFaceName), std::end(description.lfFaceName), u'\0') -
                                    description.lfFaceName);
    if (!face.isEmpty()) font.setFamilies({face});
    // A weight of 0 or less becomes Normal; 1000 is the top of Qt's weight scale.
    font.setWeight(description.lfWeight <= 0 ? QFont::Normal
                                             : static_cast<QFont::Weight>(std::min(description.lfWeight, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    // A height of 0 takes neither branch and keeps the default font's size. The limit is compared
    // before the sign is turned, so the lowest int is never negated.
    if (description.lfHeight < 0) {
        // A character height: the em, which is what Qt's pixel size gives.
        font.setPixelSize(description.lfHeight < -kLargestPixelSize ? kLargestPixelSize : -description.lfHeight);
    } else if (description.lfHeight > 0) {
        // A cell height: scale the em until ascent plus descent fill it.
        int cell = std::min(description.lfHeight, kLargestPixelSize);
        font.setPixelSize(cell);
        int measured = QFontMetrics(font).height();
        // If a cell of 20 measures 25 high at pixel size 20, the size becomes 20 * 20 / 25 = 16.
        // The lower bound of 1 is there because Qt wants a positive pixel size.
        if (measured > 0) font.setPixelSize(std::max(1, cell * cell / measured));
    }
    return font;
}

// The two lines of the top side of an edge: outer then inner, in the
// palette's three-dimensional colours.
struct EdgeLine {
    unsigned raisedBit;
    unsigned sunkenBit;
    QPalette::ColorRole raised;
    QPalette::ColorRole sunken;
};
// The order matters: DrawEdge puts the rows it draws one below the other, outer first.
const EdgeLine kTopEdgeLines[] = {
    {BDR_RAISEDOUTER, BDR_SUNKENOUTER, QPalette::Midlight, QPalette::Dark},
    {BDR_RAISEDINNER, BDR_SUNKENINNER, QPalette::Light, QPalette::Shadow},
};

int QtAlignment(unsigned format) {
    // Centring wins when the right-aligned flag is set too.
    int horizontal = format & DT_CENTER ? Qt::AlignHCenter : format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    bool singleLine = format & DT_SINGLELINE;
    // Vertical centring counts only together with DT_SINGLELINE; other text starts at the top.
    int vertical = singleLine && (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    return horizontal | vertical | (singleLine ? Qt::TextSingleLine : 0);
}

}  // namespace

PainterDeviceContext::PainterDeviceContext(QPaintDevice& device, int dotsPerInch) : m_dotsPerInch(dotsPerInch) {
    m_painter.begin(&device);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A fresh context holds the system font, a black pen and a white brush.
    m_selected[kFont] = Add(Object{kFont, QGuiApplication::font(), {}, 1, true});
    // Marked as stock, so DeleteObject refuses it and Selected finds an object of each kind from
    // the start.
    m_selected[kPen] = Add(Object{kPen, {}, Qt::black, 1, true});
    m_selected[kBrush] = Add(Object{kBrush, {}, Qt::white, 1, true});
}

PainterDeviceContext::~PainterDeviceContext() { m_painter.end(); }

HGDIOBJ PainterDeviceContext::Add(Object object) {
    // Handles count up from 1 and a deleted one is not given out again, so 0 can stand for
    // failure.
    HGDIOBJ handle = m_nextHandle++;
    m_objects.emplace(handle, std::move(object));
    return handle;
}

const PainterDeviceContext::Object& PainterDeviceContext::Selected(Kind kind) const {
    // The lookup would throw for a missing handle; DeleteObject keeps selected objects in the map.
    return m_objects.at(m_selected[kind]);
}

int PainterDeviceContext::GetDeviceCaps(int index) {
    return index == LOGPIXELSX || index == LOGPIXELSY ? m_dotsPerInch : 0;
}

HGDIOBJ PainterDeviceContext::CreateFontIndirect(const LOGFONTW& font) {
    return Add(Object{kFont, ToQFont(font), {}, 1, false});
}

// Every style draws solid: the preview asks for nothing else.
HGDIOBJ PainterDeviceContext::CreatePen(int, int width, COLORREF color) {
    // A width of 0 would be a cosmetic pen to Qt, one pixel wide at any scale, so the least is 1.
    return Add(Object{kPen, {}, ToQColor(color), std::max(width, 1), false});
}

HGDIOBJ PainterDeviceContext::CreateSolidBrush(COLORREF color) {
    return Add(Object{kBrush, {}, ToQColor(color), 1, false});
}

HGDIOBJ PainterDeviceContext::SelectObject(HGDIOBJ handle) {
    auto found = m_objects.find(handle);
    if (found == m_objects.end()) return 0;
    // The object's own kind picks the slot, so selecting a pen leaves font and brush alone.
    // Selecting the answered handle again restores the earlier state.
    HGDIOBJ previous = m_selected[found->second.kind];
    m_selected[found->second.kind] = handle;
    return previous;
}

bool PainterDeviceContext::DeleteObject(HGDIOBJ handle) {
    auto found = m_objects.find(handle);
    // Another object of the kind must be selected before this one can go.
    if (found == m_objects.end() || found->second.stock || m_selected[found->second.kind] == handle) return false;
    m_objects.erase(found);
    return true;
}

int PainterDeviceContext::SetBkMode(int mode) {
    int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

COLORREF PainterDeviceContext::SetTextColor(COLORREF color) {
    COLORREF previous = ToColorRef(m_textColor);
    m_textColor = ToQColor(color);
    return previous;
}

void PainterDeviceContext::FillSolidRect(const RECT& rect, COLORREF color) {
    m_painter.fillRect(ToQRect(rect.left, rect.top, rect.right, rect.bottom), ToQColor(color));
}

bool PainterDeviceContext::DrawEdge(const RECT& rect, unsigned edge, unsigned flags) {
    // Only the top side is drawn; without BF_TOP nothing is painted.
    if (!(flags & BF_TOP)) return false;
    QRect box = ToQRect(rect.left, rect.top, rect.right, rect.bottom);
    const QPalette palette = QGuiApplication::palette();
    int y = box.top();
    for (const EdgeLine& line : kTopEdgeLines) {
        // A line that is not asked for takes no row, so an inner line alone lies on the first one.
        // BDR_RAISEDOUTER with BDR_SUNKENINNER gives a Midlight row above a Shadow row.
        if (!(edge & (line.raisedBit | line.sunkenBit))) continue;
        QColor color = palette.color(edge & line.raisedBit ? line.raised : line.sunken);
        m_painter.fillRect(QRect(box.left(), y++, box.width(), 1), color);
    }
    return true;
}

// Called before each shape because DrawText leaves the painter's pen in the text colour. The mitre
// join keeps rectangle corners sharp where Qt's default would bevel them.
void PainterDeviceContext::UseShapePenAndBrush() {
    const Object& pen = Selected(kPen);
    QPen qpen(pen.color, pen.width);
    qpen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(qpen);
    m_painter.setBrush(Selected(kBrush).color);
}

bool PainterDeviceContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    UseShapePenAndBrush();
    QRectF outline = OutlineRect(left, top, right, bottom);
    // Either size at 0 or below means square corners. Otherwise the sizes are whole diameters,
    // halved for Qt's radii: 12 becomes 6.
    if (ellipseWidth <= 0 || ellipseHeight <= 0) {
        // Square corners lie on whole pixels; smoothing would only blur them.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.drawRect(outline);
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        return true;
    }
    // Qt shrinks a corner ellipse larger than the rectangle by itself.
    m_painter.drawRoundedRect(outline, ellipseWidth / 2.0, ellipseHeight / 2.0);
    return true;
}

bool PainterDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    UseShapePenAndBrush();
    m_painter.drawEllipse(OutlineRect(left, top, right, bottom));
    return true;
}

SIZE PainterDeviceContext::GetTextExtent(const char16_t* text, int length) {
    // The height is the font's, whatever the text, so empty text measures 0 wide but a full line
    // high.
    QFontMetrics metrics(Selected(kFont).font);
    return {metrics.horizontalAdvance(ToQString(text, length)), metrics.height()};
}

int PainterDeviceContext::DrawText(const char16_t* text, int length, RECT* rect, unsigned format) {
    if (!rect) return 0;
    const QFont& font = Selected(kFont).font;
    QRect box = ToQRect(rect->left, rect->top, rect->right, rect->bottom);
    QString line = ToQString(text, length);
    // Shortened before it is drawn, so the alignment applies to the text with its ellipsis.
    if (format & DT_END_ELLIPSIS) line = QFontMetrics(font).elidedText(line, Qt::ElideRight, box.width());
    m_painter.setFont(font);
    m_painter.setPen(m_textColor);
    m_painter.setBackgroundMode(m_bkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
    m_painter.setBackground(Qt::white);
    QRect drawn;
    m_painter.drawText(box, QtAlignment(format), line, &drawn);
    // Qt sets drawn to the bounds of the laid-out text, so the answer is the text's height, not
    // the box's. The caller's rectangle stays unchanged.
    return drawn.height();
}

}  // namespace tunedock::painter
