/*
 * Draws themed backgrounds through a library looked up by name when a CVisualTheme is constructed.
 * Functions the library lacks leave their member pointers null, and each operation tests its
 * pointer before the call. OpenTheme caches one handle with its window and class list,
 * DrawBackground paints with that handle, and CloseTheme drops it.
 */
#include "ui/visual_theme.h"

#include "platform/text.h"

namespace tunedock::ui {
namespace {

// Room for 259 characters and the terminator, as the class list buffer holds.
constexpr std::size_t kClassListCapacity = 259;

class NoThemeLibrary final : public ThemeLoader {
public:
    ThemeModule* GetLoadedModule(std::u16string_view) override { return nullptr; }
    ThemeModule* LoadModule(std::u16string_view) override { return nullptr; }
    void FreeModule(ThemeModule*) override {}
};

NoThemeLibrary g_noThemeLibrary;
ThemeLoader* g_loader = &g_noThemeLibrary;

}  // namespace

ThemeLoader& CurrentThemeLoader() { return *g_loader; }

// The loader is not owned and must outlive the CVisualTheme objects built with it, which keep a
// reference; a replacement affects only objects built later.
void ReplaceThemeLoader(ThemeLoader* loader) { g_loader = loader ? loader : &g_noThemeLibrary; }

CVisualTheme::CVisualTheme(ThemeLoader& loader) : m_loader(loader) {
    m_hModule = m_loader.GetLoadedModule(kThemeLibraryName);
    // A module that is already loaded is borrowed; only one loaded here is marked as owned and
    // freed by the destructor.
    if (!m_hModule) {
        m_hModule = m_loader.LoadModule(kThemeLibraryName);
        m_bOwnsModule = m_hModule != nullptr;
    }
    if (!m_hModule) return;
    if (m_hModule->Exports("OpenThemeData")) m_pfnOpenThemeData = &ThemeModule::OpenThemeData;
    if (m_hModule->Exports("CloseThemeData")) m_pfnCloseThemeData = &ThemeModule::CloseThemeData;
    if (m_hModule->Exports("DrawThemeBackground")) m_pfnDrawThemeBackground = &ThemeModule::DrawThemeBackground;
    if (m_hModule->Exports("IsAppThemed")) m_pfnIsAppThemed = &ThemeModule::IsAppThemed;
}

CVisualTheme::~CVisualTheme() {
    // Closing calls into the module, so it has to come before FreeModule.
    CloseTheme();
    if (m_bOwnsModule) m_loader.FreeModule(m_hModule);
}

HTHEME CVisualTheme::OpenTheme(QWidget* window, std::u16string_view classList) {
    if (!m_pfnOpenThemeData) return nullptr;
    std::u16string list(classList);
    if (list.empty() && window) list = QString::fromLatin1(window->metaObject()->className()).toStdU16String();
    // QPointer becomes null when its window is destroyed, so a new window at the same address
    // cannot match the old key.
    bool windowExists = !m_hWndTheme.isNull();
    if (windowExists && m_hWndTheme.data() == window && StartsWithNoCase(m_szClassList, list)) return m_hTheme;
    // The old theme goes first; if the open below fails, the cache stays empty.
    CloseTheme();
    HTHEME theme = (m_hModule->*m_pfnOpenThemeData)(window, list);
    if (theme) {
        m_hTheme = theme;
        m_szClassList = list.substr(0, kClassListCapacity);
        m_hWndTheme = window;
    }
    return theme;
}

int CVisualTheme::DrawBackground(QPainter& painter, int part, int state, const QRect& rect, const QRect* clip) {
    if (!m_pfnDrawThemeBackground) return 1;
    return (m_hModule->*m_pfnDrawThemeBackground)(m_hTheme, painter, part, state, rect, clip);
}

bool CVisualTheme::IsAppThemed() { return m_pfnIsAppThemed && (m_hModule->*m_pfnIsAppThemed)(); }

int CVisualTheme::CloseTheme() {
    if (!m_hTheme) return 0;
    int result = ReleaseTheme();
    // Cleared only after ReleaseTheme, which still needs the handle and the window, and whatever
    // its result.
    m_hTheme = nullptr;
    m_hWndTheme = nullptr;
    m_szClassList.clear();
    return result;
}

// A theme whose window is gone is dropped without asking the library.
int CVisualTheme::ReleaseTheme() {
    if (!m_pfnCloseThemeData || m_hWndTheme.isNull()) return 0;
    // The destructor also comes through here, and an exception leaving it would end the program,
    // so a throw becomes the result 1.
    try {
        return (m_hModule->*m_pfnCloseThemeData)(m_hTheme);
    } catch (...) {
        return 1;
    }
}

}  // namespace tunedock::ui
