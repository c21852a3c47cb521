// GetIconSVG("play") from the Font Awesome font beside the bare FreeType work
// it stands on: opening the face, loading that glyph unhinted at 1024 pixels
// and walking its outline, in the same run.
#include <tunedock/extension.h>

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>

namespace {

// The trailing slash matters: the font's file name is appended to this directly.
const char* const kFontAwesomeFolder = TUNEDOCK_FIXTURES_DIR "/icons/font-awesome/";

void BM_GetIconSvgPlay(benchmark::State& state) {
    CArdvaneExtension player;
    std::u16string folder(kFontAwesomeFolder, kFontAwesomeFolder + std::char_traits<char>::length(kFontAwesomeFolder));
    player.SetFontLibraryFolder(u"", folder.c_str());
    // Checked once before the loop, which also keeps the first call out of the timing.
    if (player.GetIconSVG(u"play").size() < 100) state.SkipWithError("no outline");
    for (auto _ : state) benchmark::DoNotOptimize(player.GetIconSVG(u"play"));
}

// The comma operator counts the call and then returns 0; any other value would make FreeType stop
// walking the outline.
int CountPoint(const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int CountConic(const FT_Vector*, const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int CountCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) {
    return ++*static_cast<int*>(user), 0;
}

void BM_FreeTypeOpenLoadDecompose(benchmark::State& state) {
    const std::string file = std::string(kFontAwesomeFolder) + "fontawesome-webfont.ttf";
    // CountPoint serves both moves and lines, as their callbacks share a signature, so the total
    // includes each contour's starting move. The closing zeros leave coordinates unshifted.
    const FT_Outline_Funcs funcs = {&CountPoint, &CountPoint, &CountConic, &CountCubic, 0, 0};
    // The library and face are opened and released inside the loop, so every iteration pays for
    // them.
    for (auto _ : state) {
        FT_Library library;
        FT_Face face;
        int segments = 0;
        if (FT_Init_FreeType(&library) != 0) state.SkipWithError("no FreeType");
        if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
            // The size must be set before the glyph is loaded; a width of 0 means the same as the
            // height.
            FT_Set_Pixel_Sizes(face, 0, 1024);
            FT_Load_Glyph(face, FT_Get_Char_Index(face, 0xF04B), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        // Using the count keeps the compiler from dropping the walk as unused work.
        benchmark::DoNotOptimize(segments);
    }
}

}  // namespace

BENCHMARK(BM_GetIconSvgPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypeOpenLoadDecompose)->Unit(benchmark::kMicrosecond);
