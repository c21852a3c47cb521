/*
 * Runs CVisualTheme against a fake loader that counts loads and frees and records the themes
 * opened, closed and drawn. The loader is declared before the theme object that uses it, so it
 * outlives that object and can still be checked or called when the theme object is destroyed. The
 * tests steer the fake through its flags, then compare both the return values and the recorded
 * calls.
 */
#include "ui/visual_theme.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/ui/fake_theme.h"

namespace tunedock::ui {
namespace {

using testing::FakeThemeLoader;

TEST(VisualTheme, WithoutTheLibraryEverythingDegrades) {
    FakeThemeLoader loader;
    loader.present = false;
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QWidget window;
    {
        CVisualTheme theme(loader);
        EXPECT_EQ(loader.asked, std::vector<std::u16string>{u"UxTheme.dll"});
        EXPECT_EQ(theme.OpenTheme(&window, u"COMBOBOX"), nullptr);
        EXPECT_FALSE(theme.IsAppThemed());
        // A drawing that can't be carried out still returns 1, while closing with nothing open
        // returns 0.
        EXPECT_EQ(theme.DrawBackground(painter, 1, 1, QRect(0, 0, 4, 4), nullptr), 1);
        EXPECT_EQ(theme.CloseTheme(), 0);
    }
    EXPECT_EQ(loader.frees, 0);
    CVisualTheme platformDefault;
    EXPECT_FALSE(platformDefault.IsAppThemed()) << "this platform has no theme library";
}

TEST(VisualTheme, StylesSwitchedOffAreNotThemedThoughTheLibraryIsThere) {
    FakeThemeLoader loader;
    loader.module.themed = false;
    CVisualTheme theme(loader);
    EXPECT_FALSE(theme.IsAppThemed());
    // The flag changes after construction, so this passes only if IsAppThemed asks the library
    // again instead of remembering its first answer.
    loader.module.themed = true;
    EXPECT_TRUE(theme.IsAppThemed());
}

TEST(VisualTheme, CachesOneThemeByWindowAndClassList) {
    FakeThemeLoader loader;
    QWidget first, second;
    CVisualTheme theme(loader);
    HTHEME open = theme.OpenTheme(&first, u"COMBOBOX");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(theme.OpenTheme(&first, u"COMBOBOX"), open);
    EXPECT_EQ(theme.OpenTheme(&first, u"combo"), open) << "a beginning of the cached list, ignoring case";
    EXPECT_EQ(loader.module.opened.size(), 1u);

    // There is room for one theme only: a new window replaces the entry, and so does a new class
    // list for the same window further down.
    HTHEME other = theme.OpenTheme(&second, u"COMBOBOX");
    EXPECT_EQ(loader.module.opened.size(), 2u);
    EXPECT_EQ(loader.module.closed, std::vector<HTHEME>{open}) << "the old one is released";
    theme.OpenTheme(&second, u"BUTTON");
    EXPECT_EQ(loader.module.closed, (std::vector<HTHEME>{open, other}));
}

TEST(VisualTheme, AThemeWhoseWindowIsGoneIsDroppedWithoutClosing) {
    FakeThemeLoader loader;
    CVisualTheme theme(loader);
    auto* window = new QWidget;
    theme.OpenTheme(window, u"COMBOBOX");
    delete window;
    QWidget replacement;
    EXPECT_NE(theme.OpenTheme(&replacement, u"COMBOBOX"), nullptr);
    // A second open with nothing closed shows that the stale handle was neither reused nor
    // released.
    EXPECT_EQ(loader.module.opened.size(), 2u);
    EXPECT_TRUE(loader.module.closed.empty());
}

TEST(VisualTheme, AnEmptyClassListUsesTheWindowsClassAndAFailedOpenCachesNothing) {
    FakeThemeLoader loader;
    QWidget window;
    CVisualTheme theme(loader);
    theme.OpenTheme(&window, u"");
    EXPECT_EQ(loader.module.opened.back().second, u"QWidget");
    loader.module.openFails = true;
    EXPECT_EQ(theme.OpenTheme(&window, u"EDIT"), nullptr);
    EXPECT_EQ(theme.OpenTheme(&window, u"EDIT"), nullptr);
    // One open for the empty list plus two failed tries for EDIT make 3; a remembered failure
    // would have left the count at 2.
    EXPECT_EQ(loader.module.opened.size(), 3u) << "nothing cached after a failed open";
}

TEST(VisualTheme, AFaultWhileClosingCountsAsSuccess) {
    FakeThemeLoader loader;
    QWidget window;
    CVisualTheme theme(loader);
    theme.OpenTheme(&window, u"COMBOBOX");
    loader.module.closeThrows = true;
    // The entry must be forgotten even though the release threw, or the next call would try the
    // same handle again.
    EXPECT_EQ(theme.CloseTheme(), 1);
    EXPECT_EQ(theme.CloseTheme(), 0) << "nothing left to release";
}

TEST(VisualTheme, MissingFunctionsLeaveTheirSlotsEmpty) {
    FakeThemeLoader loader;
    // Only these two names resolve, so a theme can be opened but neither drawn nor closed.
    loader.module.m_exports = {"OpenThemeData", "IsAppThemed"};
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QWidget window;
    CVisualTheme theme(loader);
    theme.OpenTheme(&window, u"COMBOBOX");
    EXPECT_EQ(theme.DrawBackground(painter, 1, 1, QRect(), nullptr), 1);
    EXPECT_TRUE(loader.module.drawn.empty());
    EXPECT_EQ(theme.CloseTheme(), 0);
    EXPECT_TRUE(loader.module.closed.empty());
}

TEST(VisualTheme, UnloadsOnlyALibraryItLoadedItself) {
    FakeThemeLoader loader;
    QWidget window;
    {
        CVisualTheme theme(loader);
        theme.OpenTheme(&window, u"COMBOBOX");
    }
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.frees, 1);
    EXPECT_EQ(loader.module.closed.size(), 1u) << "the cached theme is closed first";
    loader.alreadyLoaded = true;
    { CVisualTheme theme(loader); }
    // Both counts still stand at 1 from the first block, as a library found already loaded is
    // neither loaded nor freed.
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.frees, 1);
}

}  // namespace
}  // namespace tunedock::ui
