// The font source behind the icon code: FreeType reading a font file that is
// opened for the one call and closed again; nothing is installed.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "icons/font_source.h"
#include "icons/glyph_path.h"
#include "platform/text.h"

namespace tunedock {
namespace {

// The most a 128-byte description buffer holds: 63 characters and a terminator.
constexpr std::size_t kFamilyNameLimit = 63;

// A library and the first face of one font file, both released with the object.
class OpenFont {
public:
    explicit OpenFont(std::u16string_view fontFile) {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return;
        }
        if (FT_New_Face(m_library, ToUtf8(fontFile).c_str(), 0, &m_face) != 0) m_face = nullptr;
    }
    ~OpenFont() {
        if (m_face) FT_Done_Face(m_face);
        if (m_library) FT_Done_FreeType(m_library);
    }
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;

    FT_Face Face() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

struct Vector {
    double x, y;
};

// Gathers FreeType's contour walk as points with type bytes, in the layout box.
class OutlineCollector {
public:
    OutlineCollector(double originX, double baseline) : m_originX(originX), m_baseline(baseline) {}

    // The outline's points, or nothing when FreeType cannot walk it.
    GlyphOutline Collect(FT_Outline& outline) {
        static const FT_Outline_Funcs kFuncs = {&MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0};
        if (FT_Outline_Decompose(&outline, &kFuncs, this) != 0) return {};
        FinishContour();
        return std::move(m_outline);
    }

private:
    static OutlineCollector& Self(void* user) { return *static_cast<OutlineCollector*>(user); }
    static Vector Pixels(const FT_Vector* v) {
        return {static_cast<double>(v->x) / 64.0, static_cast<double>(v->y) / 64.0};
    }

    void Add(Vector v, std::uint8_t type) {
        m_outline.Add({RoundToInt(m_originX + v.x), RoundToInt(m_baseline - v.y)}, type);
    }

    // FreeType ends every contour back at its start; a closing line there is
    // implied by the close flag, as a path of laid-out text gives it.
    void FinishContour() {
        if (!m_contourOpen) return;
        if (m_lastLineEndsAtStart && m_outline.points.size() - m_contourStart > 1) {
            m_outline.points.pop_back();
            m_outline.types.pop_back();
        }
        m_outline.types.back() |= kPathCloseFlag;
        m_contourOpen = false;
    }

    static int MoveTo(const FT_Vector* to, void* user) {
        OutlineCollector& self = Self(user);
        self.FinishContour();
        self.m_contourStart = self.m_outline.points.size();
        self.m_contourOpen = true;
        self.m_start = *to;
        self.m_current = Pixels(to);
        self.m_lastLineEndsAtStart = false;
        self.Add(self.m_current, kPathStart);
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user) {
        OutlineCollector& self = Self(user);
        self.m_current = Pixels(to);
        self.m_lastLineEndsAtStart = to->x == self.m_start.x && to->y == self.m_start.y;
        self.Add(self.m_current, kPathLine);
        return 0;
    }

    // A quadratic segment as its exact cubic: control points two thirds of the way to the quadratic one.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        OutlineCollector& self = Self(user);
        Vector c = Pixels(control);
        Vector end = Pixels(to);
        Vector from = self.m_current;
        self.Curve({from.x + 2.0 / 3.0 * (c.x - from.x), from.y + 2.0 / 3.0 * (c.y - from.y)},
                   {end.x + 2.0 / 3.0 * (c.x - end.x), end.y + 2.0 / 3.0 * (c.y - end.y)}, end);
        return 0;
    }

    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
        Self(user).Curve(Pixels(control1), Pixels(control2), Pixels(to));
        return 0;
    }

    void Curve(Vector control1, Vector control2, Vector end) {
        Add(control1, kPathBezier);
        Add(control2, kPathBezier);
        Add(end, kPathBezier);
        m_current = end;
        m_lastLineEndsAtStart = false;
    }

    double m_originX;
    double m_baseline;
    GlyphOutline m_outline;
    std::size_t m_contourStart = 0;
    bool m_contourOpen = false;
    bool m_lastLineEndsAtStart = false;
    FT_Vector m_start{};
    Vector m_current{};
};

class FreeTypeFontSource final : public FontSource {
public:
    std::u16string FamilyName(std::u16string_view fontFile) override {
        OpenFont font(fontFile);
        if (!font.Face() || !font.Face()->family_name) return {};
        std::u16string name = FromUtf8(font.Face()->family_name);
        if (name.size() > kFamilyNameLimit) name.resize(kFamilyNameLimit);
        return name;
    }

    GlyphOutline LayOutGlyph(std::u16string_view fontFile, char16_t codeUnit) override {
        OpenFont font(fontFile);
        FT_Face face = font.Face();
        if (!face || face->units_per_EM == 0 || FT_Set_Pixel_Sizes(face, 0, kGlyphEmPixels) != 0) return {};
        FT_UInt glyph = FT_Get_Char_Index(face, codeUnit);
        if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return {};
        // One line of one character centred in the layout box: the advance
        // across, the line from the ascender to the descender down.
        double scale = static_cast<double>(kGlyphEmPixels) / face->units_per_EM;
        double ascender = face->ascender * scale;
        double lineHeight = (face->ascender - face->descender) * scale;
        double advance = static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
        OutlineCollector collector((kGlyphLayoutBox - advance) / 2, (kGlyphLayoutBox - lineHeight) / 2 + ascender);
        return collector.Collect(face->glyph->outline);
    }
};

FreeTypeFontSource g_freeType;
FontSource* g_fontSource = &g_freeType;

}  // namespace

FontSource& CurrentFontSource() { return *g_fontSource; }

void ReplaceFontSource(FontSource* source) { g_fontSource = source ? source : &g_freeType; }

}  // namespace tunedock
