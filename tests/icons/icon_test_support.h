// Fixture folders, a font source the test controls, and a reader of SVG path
// data for the icon tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "icons/font_source.h"
#include "platform/text.h"

namespace tunedock::testing {

inline std::u16string FixturePath(const char* relative) {
    return FromUtf8(std::string(TUNEDOCK_FIXTURES_DIR "/icons/") + relative);
}
inline std::u16string FontLibrary() { return FixturePath("library/"); }
inline std::u16string FontAwesomeFolder() { return FixturePath("font-awesome/"); }

// Answers every request with the same outline and family name, and records
// which glyphs of which files were asked for. Installed for its lifetime.
class FakeFontSource : public FontSource {
public:
    struct Request {
        std::u16string fontFile;
        char16_t codeUnit;
    };

    FakeFontSource() { ReplaceFontSource(this); }
    ~FakeFontSource() override { ReplaceFontSource(nullptr); }

    std::u16string FamilyName(std::u16string_view) override { return family; }
    GlyphOutline LayOutGlyph(std::u16string_view fontFile, char16_t codeUnit) override {
        requests.push_back({std::u16string(fontFile), codeUnit});
        return outline;
    }

    GlyphOutline outline;
    std::u16string family;
    std::vector<Request> requests;
};

// A closed square of four lines from (left, top).
inline GlyphOutline Square(int left, int top, int side) {
    GlyphOutline outline;
    outline.Add({left, top}, 0x00);
    outline.Add({left + side, top}, 0x01);
    outline.Add({left + side, top + side}, 0x01);
    outline.Add({left, top + side}, 0x81);
    return outline;
}

struct PathBox {
    int minX, minY, maxX, maxY;
    int contours;  // "M" commands
};

// The bounding box of every coordinate pair in path data made of M, L, C and
// Z commands with integer coordinates; nothing when the text is not of that form.
inline std::optional<PathBox> ReadPathBox(const std::u16string& path) {
    std::vector<int> numbers;
    PathBox box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30), 0};
    for (std::size_t i = 0; i < path.size();) {
        char16_t c = path[i];
        if (c == u'M') ++box.contours;
        if (c == u'M' || c == u'L' || c == u'C' || c == u'Z' || c == u' ' || c == u',') {
            ++i;
            continue;
        }
        if (c != u'-' && (c < u'0' || c > u'9')) return std::nullopt;
        std::size_t end = i + 1;
        while (end < path.size() && path[end] >= u'0' && path[end] <= u'9') ++end;
        numbers.push_back(std::stoi(ToUtf8(path.substr(i, end - i))));
        i = end;
    }
    if (numbers.empty() || numbers.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        box.minX = std::min(box.minX, numbers[i]);
        box.maxX = std::max(box.maxX, numbers[i]);
        box.minY = std::min(box.minY, numbers[i + 1]);
        box.maxY = std::max(box.maxY, numbers[i + 1]);
    }
    return box;
}

}  // namespace tunedock::testing
