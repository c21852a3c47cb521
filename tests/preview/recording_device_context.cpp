/*
 * Stands in for a real device context by writing each call down as a line of text and drawing
 * nothing. Fonts, pens and brushes are entries in m_objects, and m_selected holds the current
 * handle of each kind, which the measuring and drawing calls read to describe what they would have
 * used. Wrong use of handles is collected in m_misuses as it happens; BalanceProblems adds
 * whatever was left undeleted, selected or changed, so it is meant to be asked once drawing is
 * over.
 */
#include "tests/preview/recording_device_context.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace tunedock::testing {
namespace {

// Indexed by an object's kind, so the order must stay that of kFont, kPen and kBrush.
const char* const kKindNames[] = {"font", "pen", "brush"};

std::string Join(std::initializer_list<long long> numbers) {
    std::string text;
    // The comma goes before every number but the first, so four rectangle sides read
    // "0,14,800,120".
    for (long long number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

std::string RectText(const RECT& rect) { return Join({rect.left, rect.top, rect.right, rect.bottom}); }

std::string Quoted(const char16_t* text, int length) {
    // A negative length counts as empty; converted directly to size_t it would become a huge
    // number.
    return "\"" + ToUtf8(std::u16string_view(text, static_cast<std::size_t>(std::max(length, 0)))) + "\"";
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

std::string ColorText(COLORREF color) {
    // Room for exactly "#RRGGBB" and the terminator. RGB(37, 37, 45) becomes "#25252D".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// Creates the objects that are selected from the start. Handles are handed out in sequence, so the
// order of the Make calls must agree with kStockFont, kStockPen and kStockBrush.
RecordingDeviceContext::RecordingDeviceContext(int dotsPerInch) : m_dotsPerInch(dotsPerInch) {
    Object font{kFont};
    font.font.lfHeight = -16;
    std::u16string_view face = u"System";
    // The copy writes no terminator; the name ends because brace initialisation left the rest of
    // the array zero.
    std::copy(face.begin(), face.end(), font.font.lfFaceName);
    font.stock = true;
    Make(font);
    Make(Object{kPen, {}, RGB(0, 0, 0), true});
    Make(Object{kBrush, {}, RGB(255, 255, 255), true});
}

// Handles are never reused, and deleted objects keep their entry, so a later use of an old handle
// can be recognised.
HGDIOBJ RecordingDeviceContext::Make(Object object) {
    HGDIOBJ handle = m_nextHandle++;
    m_objects.emplace(handle, object);
    return handle;
}

// A fixed rule in place of real font metrics: each unit is half the font height wide, at least 1.
// Five characters at height -11 measure 25 × 11.
SIZE RecordingDeviceContext::MeasureRule(const LOGFONTW& font, int length) {
    int height = std::abs(font.lfHeight);
    return {std::max(length, 0) * std::max(height / 2, 1), height};
}

std::vector<std::string> RecordingDeviceContext::CallsTo(std::string_view name) const {
    std::vector<std::string> lines;
    // The parenthesis makes the whole name match, not just the beginning of a longer one.
    std::string prefix = std::string(name) + "(";
    for (const std::string& line : m_calls)
        if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
}

// An empty result means that each created object was deleted and the selections, text colour and
// background mode are back at their initial values. Stock objects are exempt from deletion.
std::vector<std::string> RecordingDeviceContext::BalanceProblems() const {
    std::vector<std::string> problems = m_misuses;
    for (const auto& [handle, object] : m_objects)
        if (!object.stock && !object.deleted)
            problems.push_back(std::string(kKindNames[object.kind]) + " " + std::to_string(handle) + " not deleted");
    const HGDIOBJ stock[] = {kStockFont, kStockPen, kStockBrush};
    for (int kind = kFont; kind <= kBrush; ++kind)
        if (m_selected[kind] != stock[kind])
            problems.push_back(std::string(kKindNames[kind]) + " " + std::to_string(m_selected[kind]) +
                               " still selected");
    if (m_textColor != kInitialTextColor) problems.push_back("text colour left at " + ColorText(m_textColor));
    if (m_bkMode != kInitialBkMode) problems.push_back("background mode left at " + std::to_string(m_bkMode));
    return problems;
}

int RecordingDeviceContext::GetDeviceCaps(int index) {
    // Both axes report the same resolution, and any other capability is answered with 0.
    int answer = index == LOGPIXELSX || index == LOGPIXELSY ? m_dotsPerInch : 0;
    Record("GetDeviceCaps(" + std::to_string(index) + ") -> " + std::to_string(answer));
    return answer;
}

HGDIOBJ RecordingDeviceContext::CreateFontIndirect(const LOGFONTW& font) {
    Object object{kFont};
    object.font = font;
    HGDIOBJ handle = Make(object);
    Record("CreateFontIndirect(" + ToUtf8(font.lfFaceName) + "," + std::to_string(font.lfHeight) + "," +
           std::to_string(font.lfWeight) + ") -> " + std::to_string(handle));
    return handle;
}

HGDIOBJ RecordingDeviceContext::CreatePen(int style, int width, COLORREF color) {
    HGDIOBJ handle = Make(Object{kPen, {}, color});
    Record("CreatePen(" + Join({style, width}) + "," + ColorText(color) + ") -> " + std::to_string(handle));
    return handle;
}

HGDIOBJ RecordingDeviceContext::CreateSolidBrush(COLORREF color) {
    HGDIOBJ handle = Make(Object{kBrush, {}, color});
    Record("CreateSolidBrush(" + ColorText(color) + ") -> " + std::to_string(handle));
    return handle;
}

HGDIOBJ RecordingDeviceContext::SelectObject(HGDIOBJ handle) {
    auto found = m_objects.find(handle);
    // A refused selection leaves the current one in place and returns 0, so drawing can go on and
    // the misuse still shows up in BalanceProblems.
    if (found == m_objects.end() || found->second.deleted) {
        m_misuses.push_back("selected unknown or deleted object " + std::to_string(handle));
        Record("SelectObject(" + std::to_string(handle) + ") -> 0");
        return 0;
    }
    // Each kind has its own slot, so selecting a pen leaves the font and brush alone. The old
    // handle is returned for the caller to restore later.
    HGDIOBJ previous = m_selected[found->second.kind];
    m_selected[found->second.kind] = handle;
    Record("SelectObject(" + std::to_string(handle) + ") -> " + std::to_string(previous));
    return previous;
}

bool RecordingDeviceContext::DeleteObject(HGDIOBJ handle) {
    // Recorded before the checks, so refused deletions appear among the calls too.
    Record("DeleteObject(" + std::to_string(handle) + ")");
    auto found = m_objects.find(handle);
    if (found == m_objects.end() || found->second.deleted || found->second.stock) {
        m_misuses.push_back("deleted unknown, stock or deleted object " + std::to_string(handle));
        return false;
    }
    // Counts as a misuse, yet the object is still marked deleted and the call succeeds.
    if (m_selected[found->second.kind] == handle)
        m_misuses.push_back("deleted " + std::string(kKindNames[found->second.kind]) + " " + std::to_string(handle) +
                            " while selected");
    found->second.deleted = true;
    return true;
}

int RecordingDeviceContext::SetBkMode(int mode) {
    int previous = m_bkMode;
    m_bkMode = mode;
    Record("SetBkMode(" + std::to_string(mode) + ") -> " + std::to_string(previous));
    return previous;
}

COLORREF RecordingDeviceContext::SetTextColor(COLORREF color) {
    COLORREF previous = m_textColor;
    m_textColor = color;
    Record("SetTextColor(" + ColorText(color) + ") -> " + ColorText(previous));
    return previous;
}

void RecordingDeviceContext::FillSolidRect(const RECT& rect, COLORREF color) {
    Record("FillSolidRect(" + RectText(rect) + "," + ColorText(color) + ")");
}

bool RecordingDeviceContext::DrawEdge(const RECT& rect, unsigned edge, unsigned flags) {
    Record("DrawEdge(" + RectText(rect) + "," + Join({edge, flags}) + ")");
    return true;
}

bool RecordingDeviceContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    // The outline and fill depend on the current selection, so both colours are added to the line.
    Record("RoundRect(" + Join({left, top, right, bottom, ellipseWidth, ellipseHeight}) + ") " + SelectedPenAndBrush());
    return true;
}

bool RecordingDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    Record("Ellipse(" + Join({left, top, right, bottom}) + ") " + SelectedPenAndBrush());
    return true;
}

SIZE RecordingDeviceContext::GetTextExtent(const char16_t* text, int length) {
    // The lookup finds an entry because SelectObject stores only known handles and entries are
    // never erased.
    SIZE size = MeasureRule(m_objects.at(m_selected[kFont]).font, length);
    Record("GetTextExtent(" + Quoted(text, length) + ") font=" + SelectedFont() + " -> " + std::to_string(size.cx) +
           "x" + std::to_string(size.cy));
    return size;
}

int RecordingDeviceContext::DrawText(const char16_t* text, int length, RECT* rect, unsigned format) {
    // The font, text colour and background mode are logged as they stand at this moment, so later
    // changes do not alter the line. The rectangle is read but not modified.
    Record("DrawText(" + Quoted(text, length) + "," + RectText(*rect) + "," + Hex(format) + ") font=" + SelectedFont() +
           " color=" + ColorText(m_textColor) + " mode=" + std::to_string(m_bkMode));
    return MeasureRule(m_objects.at(m_selected[kFont]).font, length).cy;
}

// Gives face, height and weight, as in "Arial/-13/700" for a bold title.
std::string RecordingDeviceContext::SelectedFont() const {
    const LOGFONTW& font = m_objects.at(m_selected[kFont]).font;
    return ToUtf8(font.lfFaceName) + "/" + std::to_string(font.lfHeight) + "/" + std::to_string(font.lfWeight);
}

std::string RecordingDeviceContext::SelectedPenAndBrush() const {
    return "pen=" + ColorText(m_objects.at(m_selected[kPen]).color) +
           " brush=" + ColorText(m_objects.at(m_selected[kBrush]).color);
}

}  // namespace tunedock::testing
