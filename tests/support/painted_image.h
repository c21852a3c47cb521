// What the painter device context's tests share: the application object a
// host would have made, white pictures to paint on, colours read back as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <tunedock/extension.h>

namespace tunedock::testing {

// Registered once per test program: ::testing::AddGlobalTestEnvironment(new GuiEnvironment).
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "painter_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

inline QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Colours as "#rrggbb", so that a failure shows them plainly.
inline std::string Name(const QColor& color) { return color.name().toStdString(); }
inline std::string Name(COLORREF color) { return Name(QColor(GetRValue(color), GetGValue(color), GetBValue(color))); }
inline std::string At(const QImage& image, int x, int y) { return Name(image.pixelColor(x, y)); }
inline const std::string kWhite = "#ffffff";

}  // namespace tunedock::testing
