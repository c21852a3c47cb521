// The module's own non-virtual operations that the host's diagnostics and
// listings call, found by name in the loaded library (the module exports the
// whole class). On this ABI a member function is called as a plain function
// that takes the object first, after any hidden pointer for its answer.
#pragma once

#include <string>

#include <tunedock/extension.h>

namespace tunedock::host {

struct ModuleOperations {
    std::u16string (*iconSvg)(CArdvaneExtension*, const char16_t* icon) = nullptr;
    void (*iconFontMap)(CArdvaneExtension*, const char16_t* font, StringArray& entries) = nullptr;
    std::u16string (*iconFontGlyph)(CArdvaneExtension*, const char16_t* font, const char16_t* icon) = nullptr;
    std::u16string (*familyName)(CArdvaneExtension*, const char16_t* font) = nullptr;
    std::u16string (*publishSubFolder)(CArdvaneExtension*, const char16_t* fileName) = nullptr;
    void (*listSettings)(const CArdvaneExtension*, StringArray& labels, StringArray& values) = nullptr;
    int (*importTracks)(CArdvaneExtension*, const StringArray& paths, const char16_t* coversFolder, int flags,
                        CImportObserver* observer) = nullptr;
    CopyFilesObservedFn copyFilesObserved = nullptr;
    AnalyseTracksFn analyseTracks = nullptr;
};

// Looks every operation up in the library behind handle; false and the
// missing symbol in error when one is not there.
bool ResolveOperations(void* handle, ModuleOperations& operations, std::string& error);

}  // namespace tunedock::host
