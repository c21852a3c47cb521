// Themed drawing through the platform's visual-style library, found at run
// time; every operation degrades to a harmless answer without it. One open
// theme stays cached, keyed by the window and class list it was opened for.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <string_view>

class QPainter;

namespace tunedock::ui {

using HTHEME = const void*;

// A loaded visual-style library and the functions it offers.
class ThemeModule {
public:
    virtual ~ThemeModule() = default;
    // Whether the library has a function of that name.
    virtual bool Exports(std::string_view functionName) const = 0;
    virtual HTHEME OpenThemeData(QWidget* window, std::u16string_view classList) = 0;
    // May throw: a fault inside the library.
    virtual int CloseThemeData(HTHEME theme) = 0;
    virtual int DrawThemeBackground(HTHEME theme, QPainter& painter, int part, int state, const QRect& rect,
                                    const QRect* clip) = 0;
    virtual bool IsAppThemed() = 0;
};

// Finds libraries by name, as the system's module loader does; the loader
// counts loads, so every LoadModule is matched by one FreeModule.
class ThemeLoader {
public:
    virtual ~ThemeLoader() = default;
    virtual ThemeModule* GetLoadedModule(std::u16string_view name) = 0;
    virtual ThemeModule* LoadModule(std::u16string_view name) = 0;
    virtual void FreeModule(ThemeModule* module) = 0;
};

// This platform has no visual-style library: the loader finds nothing.
ThemeLoader& CurrentThemeLoader();
// Null puts the empty loader back.
void ReplaceThemeLoader(ThemeLoader* loader);

inline constexpr std::u16string_view kThemeLibraryName = u"UxTheme.dll";

class CVisualTheme {
public:
    explicit CVisualTheme(ThemeLoader& loader = CurrentThemeLoader());
    ~CVisualTheme();
    CVisualTheme(const CVisualTheme&) = delete;
    CVisualTheme& operator=(const CVisualTheme&) = delete;

    // The cached theme when the key matches and its window still exists,
    // else a fresh one (possibly null).
    HTHEME OpenTheme(QWidget* window, std::u16string_view classList);
    // The library's answer, or 1 without the function.
    int DrawBackground(QPainter& painter, int part, int state, const QRect& rect, const QRect* clip);
    bool IsAppThemed();
    // Releases the cached theme: 0 when there was none.
    int CloseTheme();

private:
    int ReleaseTheme();

    ThemeLoader& m_loader;
    HTHEME m_hTheme = nullptr;
    ThemeModule* m_hModule = nullptr;
    bool m_bOwnsModule = false;
    std::u16string m_szClassList;
    QPointer<QWidget> m_hWndTheme;
    HTHEME (ThemeModule::*m_pfnOpenThemeData)(QWidget*, std::u16string_view) = nullptr;
    int (ThemeModule::*m_pfnCloseThemeData)(HTHEME) = nullptr;
    int (ThemeModule::*m_pfnDrawThemeBackground)(HTHEME, QPainter&, int, int, const QRect&, const QRect*) = nullptr;
    bool (ThemeModule::*m_pfnIsAppThemed)() = nullptr;
};

}  // namespace tunedock::ui
