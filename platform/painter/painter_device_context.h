// A device context that paints with QPainter, for real pictures of what the
// module draws. Needs a QGuiApplication (the host's) for its fonts.
#pragma once

#include <map>

#include <QColor>
#include <QFont>
#include <QPainter>

#include <tunedock/extension.h>

class QPaintDevice;

namespace tunedock::painter {

class PainterDeviceContext : public CDeviceContext {
public:
    // Paints on device, which must outlive this object, and reports
    // dotsPerInch as its resolution. Painting ends with the object.
    PainterDeviceContext(QPaintDevice& device, int dotsPerInch);
    ~PainterDeviceContext() override;
    PainterDeviceContext(const PainterDeviceContext&) = delete;
    PainterDeviceContext& operator=(const PainterDeviceContext&) = delete;

    int GetDeviceCaps(int index) override;
    HGDIOBJ CreateFontIndirect(const LOGFONTW& font) override;
    HGDIOBJ CreatePen(int style, int width, COLORREF color) override;
    HGDIOBJ CreateSolidBrush(COLORREF color) override;
    // Answers the object of the same kind that was selected, or 0 for an
    // unknown object.
    HGDIOBJ SelectObject(HGDIOBJ object) override;
    // Refuses stock objects, unknown ones and those still selected.
    bool DeleteObject(HGDIOBJ object) override;
    int SetBkMode(int mode) override;
    COLORREF SetTextColor(COLORREF color) override;
    void FillSolidRect(const RECT& rect, COLORREF color) override;
    bool DrawEdge(const RECT& rect, unsigned edge, unsigned flags) override;
    bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    SIZE GetTextExtent(const char16_t* text, int length) override;
    int DrawText(const char16_t* text, int length, RECT* rect, unsigned format) override;

private:
    enum Kind { kFont, kPen, kBrush };
    struct Object {
        Kind kind;
        QFont font;
        QColor color;
        int width = 1;
        bool stock = false;
    };

    HGDIOBJ Add(Object object);
    const Object& Selected(Kind kind) const;
    void UseShapePenAndBrush();

    QPainter m_painter;
    int m_dotsPerInch;
    std::map<HGDIOBJ, Object> m_objects;
    HGDIOBJ m_selected[3] = {0, 0, 0};
    HGDIOBJ m_nextHandle = 1;
    int m_bkMode = OPAQUE;
    QColor m_textColor = Qt::black;
};

}  // namespace tunedock::painter
