// A device context that draws nothing: it writes down every call with its
// arguments and the objects selected at the time, measures text by a fixed
// rule and keeps account of what was made, selected and deleted.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <tunedock/extension.h>

namespace tunedock::testing {

class RecordingDeviceContext : public CDeviceContext {
public:
    // Selected before anyone draws, as a fresh context has them.
    static constexpr HGDIOBJ kStockFont = 1;
    static constexpr HGDIOBJ kStockPen = 2;
    static constexpr HGDIOBJ kStockBrush = 3;
    static constexpr COLORREF kInitialTextColor = RGB(0, 0, 0);
    static constexpr int kInitialBkMode = OPAQUE;

    explicit RecordingDeviceContext(int dotsPerInch = 96);

    // One line per call, in order, for example
    // "RoundRect(20,28,98,106,16,16) pen=#3A3A4A brush=#20202A" or
    // "DrawText("Loop",700,82,740,108,0x25) font=Arial/-11/700 color=#F7F7FB mode=1".
    const std::vector<std::string>& Calls() const { return m_calls; }
    // The lines of the calls to name.
    std::vector<std::string> CallsTo(std::string_view name) const;

    // What the drawing left unbalanced: objects not deleted, still selected,
    // deleted while selected, selected unknown or after deletion, text
    // colour or background mode not restored. Empty when all is in order.
    std::vector<std::string> BalanceProblems() const;
    int CreatedCount() const { return static_cast<int>(m_objects.size()) - 3; }

    // Text is as high as the selected font's height and half as wide per
    // UTF-16 unit (at least 1).
    static SIZE MeasureRule(const LOGFONTW& font, int length);

    int GetDeviceCaps(int index) override;
    HGDIOBJ CreateFontIndirect(const LOGFONTW& font) override;
    HGDIOBJ CreatePen(int style, int width, COLORREF color) override;
    HGDIOBJ CreateSolidBrush(COLORREF color) override;
    HGDIOBJ SelectObject(HGDIOBJ object) override;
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
        LOGFONTW font{};
        COLORREF color = 0;
        bool stock = false;
        bool deleted = false;
    };

    HGDIOBJ Make(Object object);
    std::string SelectedFont() const;
    std::string SelectedPenAndBrush() const;
    void Record(std::string line) { m_calls.push_back(std::move(line)); }

    int m_dotsPerInch;
    std::map<HGDIOBJ, Object> m_objects;
    std::array<HGDIOBJ, 3> m_selected{kStockFont, kStockPen, kStockBrush};
    HGDIOBJ m_nextHandle = 1;
    int m_bkMode = kInitialBkMode;
    COLORREF m_textColor = kInitialTextColor;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_misuses;
};

// "#RRGGBB"
std::string ColorText(COLORREF color);

}  // namespace tunedock::testing

// Rectangles compared and printed in test expectations.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
