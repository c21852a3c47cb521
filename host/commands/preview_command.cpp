// tunedock preview PROJECT OUT.png [--size WxH] [--dpi N] [host options]:
// the player's design-time picture, drawn by the module into a PNG file.
#include <charconv>
#include <ostream>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "host/commands/commands.h"
#include "host/gui_application.h"
#include "host/option_parsing.h"
#include "host/project_file.h"
#include "host/session.h"
#include "platform/painter/painter_device_context.h"
#include "platform/round_half_up.h"

namespace tunedock::host {
namespace {

constexpr int kLargestSide = 16384;
constexpr int kLargestDotsPerInch = 4800;

struct PictureOptions {
    int width = 800;
    int height = 120;
    int dotsPerInch = 96;
};

bool ParseSize(const std::string& text, PictureOptions& options) {
    std::size_t cross = text.find('x');
    return cross != std::string::npos &&
           ParseCount(std::string_view(text).substr(0, cross), kLargestSide, options.width) &&
           ParseCount(std::string_view(text).substr(cross + 1), kLargestSide, options.height);
}

// Moves --size and --dpi out of args. False and a message for a bad value.
bool ParsePictureOptions(std::vector<std::string>& args, PictureOptions& options, std::string& error) {
    return TakeValueOptions(args,
                            {
                                {"--size",
                                 [&](const std::string& value, std::string& problem) {
                                     if (ParseSize(value, options)) return true;
                                     problem = "--size needs WIDTHxHEIGHT, each from 1 to " +
                                               std::to_string(kLargestSide) + ", not '" + value + "'";
                                     return false;
                                 }},
                                {"--dpi",
                                 [&](const std::string& value, std::string& problem) {
                                     if (ParseCount(value, kLargestDotsPerInch, options.dotsPerInch)) return true;
                                     problem = "--dpi needs a whole number from 1 to " +
                                               std::to_string(kLargestDotsPerInch) + ", not '" + value + "'";
                                     return false;
                                 }},
                            },
                            error);
}

// The page behind the player is white, as on a fresh design surface.
QImage Render(CArdvaneExtension& player, const PictureOptions& options) {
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

int RunPreview(CommandContext& context, const Command& command) {
    HostOptions hostOptions;
    PictureOptions options;
    std::string error;
    if (!ParseHostOptions(context.args, hostOptions, error) || !ParsePictureOptions(context.args, options, error))
        return UsageError(context, command, error);
    if (context.args.size() != 2) return UsageError(context, command, "expects a project file and a PNG file");
    const std::string& output = context.args[1];
    Session session;
    if (!OpenSession(context, context.args[0], hostOptions, session)) return kExitFailure;

    GuiApplication application;
    QImage image = Render(*session.player, options);
    std::vector<std::uint8_t> png = image.isNull() ? std::vector<std::uint8_t>() : PngBytes(image);
    if (png.empty())
        return Fail(context, "cannot make a " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                                 " picture");
    if (!WriteFileAtomically(output, png, error)) return Fail(context, error);
    context.out << output << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
