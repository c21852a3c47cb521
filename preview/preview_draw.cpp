/*
 * Draws the player's preview by measuring, laying out and then painting in one device context.
 * PreviewCanvas makes the fonts first, because the layout asks it for text sizes, and then draws
 * the items in the order the layout lists them. Pens and brushes live for a single shape, while
 * the fonts, text colour and background mode last for the whole drawing. Destructors put the
 * context's state back.
 */
#include "preview/preview_draw.h"

#include <algorithm>
#include <climits>

namespace tunedock {
namespace {

int LengthOf(std::u16string_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)); }

// An object made for one shape: selected while it lives, then put back and
// deleted.
class ScopedObject {
public:
    // When the object could not be made nothing is selected, and the destructor then has nothing
    // to undo.
    ScopedObject(CDeviceContext& dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
        if (m_object) m_previous = m_dc.SelectObject(m_object);
    }
    ~ScopedObject() {
        if (!m_object) return;
        // Deselected before it is deleted, because GDI does not delete a pen or brush that is
        // still selected into a context.
        if (m_previous) m_dc.SelectObject(m_previous);
        m_dc.DeleteObject(m_object);
    }
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;

private:
    CDeviceContext& m_dc;
    HGDIOBJ m_object;
    HGDIOBJ m_previous = 0;
};

// The context's state for the length of one drawing: the three fonts, the
// transparent background and the text colour, all given back at the end.
class PreviewCanvas {
public:
    PreviewCanvas(CDeviceContext& dc, const CArdvaneExtension& settings) : m_dc(dc) {
        PreviewFonts fonts = MakePreviewFonts(settings, dc.GetDeviceCaps(LOGPIXELSY));
        // Stored under the same index as the PreviewFont value, which Select relies on.
        for (std::size_t i = 0; i < fonts.size(); ++i) m_fonts[i] = m_dc.CreateFontIndirect(fonts[i]);
        m_previousMode = m_dc.SetBkMode(TRANSPARENT);
        m_previousColor = m_dc.SetTextColor(settings.m_crText);
    }

    ~PreviewCanvas() {
        // The context's own font goes back first, so that none of the fonts deleted below is still
        // selected. It is null when no text was measured or drawn.
        if (m_previousFont) m_dc.SelectObject(m_previousFont);
        for (HGDIOBJ font : m_fonts)
            if (font) m_dc.DeleteObject(font);
        m_dc.SetTextColor(m_previousColor);
        m_dc.SetBkMode(m_previousMode);
    }

    PreviewCanvas(const PreviewCanvas&) = delete;
    PreviewCanvas& operator=(const PreviewCanvas&) = delete;

    SIZE Measure(PreviewFont font, std::u16string_view text) {
        Select(font);
        return m_dc.GetTextExtent(text.data(), LengthOf(text));
    }

    void Draw(const PreviewItem& item) {
        // The type held in the variant picks the DrawOne overload; a new kind of drawing needs an
        // overload of its own.
        std::visit([this](const auto& drawing) { DrawOne(drawing); }, item.drawing);
    }

private:
    void DrawOne(const PreviewFill& fill) { m_dc.FillSolidRect(fill.box, fill.color); }

    void DrawOne(const PreviewEdge& edge) { m_dc.DrawEdge(edge.box, EDGE_ETCHED, BF_TOP); }

    void DrawOne(const PreviewShape& shape) {
        ScopedObject pen(m_dc, m_dc.CreatePen(PS_SOLID, 1, shape.outline));
        // Destroyed before the pen, so the two selections are undone in reverse order.
        ScopedObject brush(m_dc, m_dc.CreateSolidBrush(shape.fill));
        const RECT& box = shape.box;
        if (shape.ellipse)
            m_dc.Ellipse(box.left, box.top, box.right, box.bottom);
        else
            m_dc.RoundRect(box.left, box.top, box.right, box.bottom, shape.cornerWidth, shape.cornerHeight);
    }

    void DrawOne(const PreviewText& text) {
        Select(text.font);
        // Left in place after the text: each text item sets its own colour, and the canvas
        // restores the original at the end.
        m_dc.SetTextColor(text.color);
        // A copy, since DrawText takes a rectangle it may change and the item is const.
        RECT box = text.box;
        m_dc.DrawText(text.text.data(), LengthOf(text.text), &box, text.format);
    }

    void Select(PreviewFont font) {
        HGDIOBJ handle = m_fonts[static_cast<std::size_t>(font)];
        // A font that could not be made leaves the current one selected, so the text is still
        // measured and drawn.
        if (!handle || handle == m_selectedFont) return;
        HGDIOBJ previous = m_dc.SelectObject(handle);
        // Only the first selection displaces the context's own font; later ones return one of
        // ours, which must not be kept as the one to restore.
        if (!m_selectedFont) m_previousFont = previous;
        m_selectedFont = handle;
    }

    CDeviceContext& m_dc;
    std::array<HGDIOBJ, kPreviewFontCount> m_fonts{};
    HGDIOBJ m_selectedFont = 0;
    HGDIOBJ m_previousFont = 0;  // the context's own, put back at the end
    int m_previousMode = 0;
    COLORREF m_previousColor = 0;
};

}  // namespace

PreviewLayout DrawPreview(CDeviceContext& dc, const CArdvaneExtension& settings, const RECT& rect) {
    // Has to outlive the layout and the drawing, as both use its fonts.
    PreviewCanvas canvas(dc, settings);
    PreviewLayout layout = LayOutPreview(
        settings, rect, [&canvas](PreviewFont font, std::u16string_view text) { return canvas.Measure(font, text); });
    for (const PreviewItem& item : layout.items) canvas.Draw(item);
    return layout;
}

}  // namespace tunedock

void tunedock::preview::DrawPlayer(const CArdvaneExtension& player, HDC dc, const RECT* rect) {
    if (dc && rect) tunedock::DrawPreview(*dc, player, *rect);
}
