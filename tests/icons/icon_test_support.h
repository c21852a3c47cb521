// Fixture folders and a font source that the icon tests control.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "icons/font_source.h"
#include "platform/text.h"
#include "tests/icons/path_box.h"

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

}  // namespace tunedock::testing
