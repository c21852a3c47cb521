/*
 * Fills the table of member functions by looking up each mangled name in the loaded library. The
 * chain stops at the first name that is absent: error then holds that symbol, the entries after it
 * stay null, and Module::Load refuses the whole library.
 */
#include "host/module_operations.h"

#include <dlfcn.h>

namespace tunedock::host {
namespace {

// The cast takes whatever pointer type the field has. A field that disagrees with the real
// declaration still compiles and resolves, and goes wrong only when it is called.
template <typename Function>
bool Find(void* handle, const char* mangledName, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, mangledName));
    if (!function) error = std::string("the module lacks the operation ") + mangledName;
    return function != nullptr;
}

}  // namespace

// A mangled name spells out the class, the method and the parameter types, so renaming a method or
// changing a parameter in the contract header needs a new string here and a matching field in
// ModuleOperations. The return type is not part of these names: a change from int to long would
// still be found, so the field has to be changed by hand.
bool ResolveOperations(void* handle, ModuleOperations& operations, std::string& error) {
    // The names as g++ mangles the declarations of the contract header.
    return Find(handle, "_ZN17CArdvaneExtension10GetIconSVGB5cxx11EPKDs", operations.iconSvg, error) &&
           Find(handle,
                "_ZN17CArdvaneExtension14GetIconFontMapEPKDsRSt6vectorINSt7__cxx1112basic_stringIDsSt11char_"
                "traitsIDsESaIDsEEESaIS8_EE",
                operations.iconFontMap, error) &&
           Find(handle, "_ZN17CArdvaneExtension16GetIconFontGlyphB5cxx11EPKDsS1_", operations.iconFontGlyph, error) &&
           Find(handle, "_ZN17CArdvaneExtension13GetFamilyNameB5cxx11EPKDs", operations.familyName, error) &&
           Find(handle, "_ZN17CArdvaneExtension19GetPublishSubFolderB5cxx11EPKDs", operations.publishSubFolder,
                error) &&
           Find(handle,
                "_ZNK17CArdvaneExtension12ListSettingsERSt6vectorINSt7__cxx1112basic_stringIDsSt11char_"
                "traitsIDsESaIDsEEESaIS6_EES9_",
                operations.listSettings, error) &&
           Find(handle,
                "_ZN17CArdvaneExtension12ImportTracksERKSt6vectorINSt7__cxx1112basic_stringIDsSt11char_"
                "traitsIDsESaIDsEEE"
                "SaIS6_EEPKDsiP15CImportObserver",
                operations.importTracks, error) &&
           Find(handle, "_ZN17CArdvaneExtension17CopyFilesObservedEPKDsS1_P18CCopyFilesObserver",
                operations.copyFilesObserved, error) &&
           Find(handle, "_ZN17CArdvaneExtension13AnalyseTracksEP17CAnalysisObserver", operations.analyseTracks, error);
}

}  // namespace tunedock::host
