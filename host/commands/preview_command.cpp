// tunedock preview PROJECT OUT.png [--size WxH] [--dpi N] [host options]:
// the player's design-time picture, drawn by the module into a PNG file.
#include <ostream>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "host/commands/commands.h"
#include "host/gui_application.h"
#include "host/project_file.h"
#include "host/session.h"
#include "host/terminal_text.h"
#include "platform/painter/painter_device_context.h"
#include "platform/round_half_up.h"

namespace tunedock::host {
namespace {

// The page behind the player is white, as on a fresh design surface.
QImage Render(CArdvaneExtension& player, const CommandOptions& options) {
    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    constexpr double kInchesPerMetre = 1 / 0.0254;
    image.setDotsPerMeterX(RoundHalfUp(options.dotsPerInch * kInchesPerMetre));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    RECT rect{0, 0, options.width, options.height};
    {
        painter::PainterDeviceContext dc(image, options.dotsPerInch);
        player.Draw(&dc, &rect);
    }  // painting ends here, before the picture is used
    return image;
}

std::vector<std::uint8_t> PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

int RunPreview(CommandContext& context, const Command&, const CommandOptions& options) {
    const std::string& output = options.arguments[1];
    Session session;
    if (!OpenSession(context, options.arguments[0], options.host, session)) return kExitFailure;

    GuiApplication application;
    QImage image = Render(*session.player, options);
    std::vector<std::uint8_t> png = image.isNull() ? std::vector<std::uint8_t>() : PngBytes(image);
    if (png.empty())
        return Fail(context, "cannot make a " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                                 " picture");
    std::string error;
    if (!WriteFileAtomically(output, png, error)) return Fail(context, error);
    context.out << ShownOnTerminal(output) << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
