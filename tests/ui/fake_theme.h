// A visual-style library for tests: records what it is asked and answers
// as told.
#pragma once

#include <QPainter>
#include <set>
#include <string>
#include <vector>

#include "ui/visual_theme.h"

namespace tunedock::testing {

class FakeThemeModule final : public ui::ThemeModule {
public:
    // Answers from m_exports, so a test that erases a name there makes that function look absent
    // from the library.
    bool Exports(std::string_view name) const override { return m_exports.count(std::string(name)) != 0; }
    ui::HTHEME OpenThemeData(QWidget* window, std::u16string_view classList) override {
        opened.emplace_back(window, std::u16string(classList));
        // The index is taken after the push: the first open gives handles[1], the eighth
        // handles[0], and the ninth handles[1] again. A failed open is recorded too and moves the
        // index on.
        return openFails ? nullptr : &handles[opened.size() % 8];
    }
    int CloseThemeData(ui::HTHEME theme) override {
        closed.push_back(theme);
        // The handle is recorded before the throw, so a test can still see that closing was tried.
        if (closeThrows) throw std::runtime_error("fault inside the library");
        return 0;
    }
    int DrawThemeBackground(ui::HTHEME theme, QPainter&, int part, int state, const QRect& rect,
                            const QRect* clip) override {
        // A null clip is kept as an empty QRect, and rectangles are copied because the caller's
        // may be gone when a test reads them.
        drawn.push_back({theme, part, state, rect, clip ? *clip : QRect()});
        return 0;
    }
    bool IsAppThemed() override { return themed; }

    struct Draw {
        ui::HTHEME theme;
        int part;
        int state;
        QRect rect;
        QRect clip;
    };
    std::set<std::string> m_exports = {"OpenThemeData", "CloseThemeData", "DrawThemeBackground", "IsAppThemed"};
    bool themed = true;
    bool openFails = false;
    bool closeThrows = false;
    int handles[8] = {};
    std::vector<std::pair<QWidget*, std::u16string>> opened;
    std::vector<ui::HTHEME> closed;
    std::vector<Draw> drawn;
};

class FakeThemeLoader final : public ui::ThemeLoader {
public:
    ui::ThemeModule* GetLoadedModule(std::u16string_view name) override {
        asked.emplace_back(name);
        // Hands out the same module as LoadModule, but leaves loads alone.
        return alreadyLoaded ? &module : nullptr;
    }
    ui::ThemeModule* LoadModule(std::u16string_view) override {
        // Counts attempts, including those that fail because present is false.
        ++loads;
        return present ? &module : nullptr;
    }
    void FreeModule(ui::ThemeModule*) override { ++frees; }

    FakeThemeModule module;
    bool present = true;
    bool alreadyLoaded = false;
    int loads = 0;
    int frees = 0;
    std::vector<std::u16string> asked;
};

}  // namespace tunedock::testing
