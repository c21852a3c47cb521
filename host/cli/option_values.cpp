/*
 * Turns the text given with a command-line option into fields of CommandOptions. The option rows
 * hold these functions as their take pointers, and each answers true when the value was taken, or
 * false with a message in error. Takers that parse into a local number copy it to the options only
 * once it fits. The flag names in the messages are literals, so renaming an option in its row
 * means renaming it here too.
 */
#include "host/cli/option_values.h"

#include <charconv>

#include "host/option_parsing.h"
#include "host/serve/static_server.h"
#include "host/site/site_publisher.h"
#include "platform/path_functions.h"

namespace tunedock::host::take {
namespace {

// The whole text must be the number: for "12px" from_chars stops at the "p", so ptr differs from
// end and the value is refused. A leading minus is accepted, while a leading plus or space is not,
// and a number too large for int comes back as an error code. Since value may already hold 12 when
// "12px" is refused, callers pass a local.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Its answer is false in every case, so a taker can fill the message and refuse in one return
// statement, giving for example: --id needs a whole number, not 'abc'.
bool Refuse(std::string& error, std::string_view flag, std::string_view needs, std::string_view value) {
    error = std::string(flag) + " needs " + std::string(needs) + ", not '" + std::string(value) + "'";
    return false;
}

}  // namespace

bool HostId(CommandOptions& options, std::string_view value, std::string& error) {
    int number = 0;
    if (!ParseInt(value, number)) return Refuse(error, "--id", "a whole number", value);
    options.host.id = number;
    return true;
}

bool HostBreakpoint(CommandOptions& options, std::string_view value, std::string& error) {
    int number = 0;
    if (!ParseInt(value, number)) return Refuse(error, "--breakpoint", "a whole number", value);
    options.host.breakpoint = number;
    return true;
}

// Only the part between the first and second "|" is checked here.
bool HostRule(CommandOptions& options, std::string_view value, std::string& error) {
    if (value.find('|') == std::string_view::npos)
        return Refuse(error, "--rule", "EXT|SUB (for example mp3|media)", value);
    // A sub-folder that leaves the site would put files outside it.
    std::string_view subFolder = value.substr(value.find('|') + 1);
    // With "mp3|media|x" this leaves "media"; without a second "|" find gives npos and the rest is
    // kept whole.
    subFolder = subFolder.substr(0, subFolder.find('|'));
    if (!IsContainedSubFolder(subFolder)) {
        error = "--rule '" + std::string(value) + "': the sub-folder must stay inside the site (no leading /, no ..)";
        return false;
    }
    // The value is stored unsplit, and repeated options add up in the order given.
    options.host.rules.emplace_back(value);
    return true;
}

bool Track(CommandOptions& options, std::string_view value, std::string&) {
    options.replacePlaylist = true;
    options.tracks.emplace_back(value);
    return true;
}

// Sets the same flag as Track but adds nothing, so an empty list replaces the playlist. Tracks
// already given are not cleared.
bool NoTracks(CommandOptions& options, std::string_view, std::string&) {
    options.replacePlaylist = true;
    return true;
}

bool PictureSize(CommandOptions& options, std::string_view value, std::string& error) {
    std::size_t cross = value.find('x');
    int width = 0;
    int height = 0;
    // The test for a missing "x" must come first, because cross + 1 would otherwise wrap to 0.
    // "800x120" is split into 800 and 120.
    if (cross == std::string_view::npos || !ParseCount(value.substr(0, cross), kLargestSide, width) ||
        !ParseCount(value.substr(cross + 1), kLargestSide, height))
        return Refuse(error, "--size", "WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestSide), value);
    options.width = width;
    options.height = height;
    return true;
}

bool DotsPerInch(CommandOptions& options, std::string_view value, std::string& error) {
    if (ParseCount(value, kLargestDotsPerInch, options.dotsPerInch)) return true;
    return Refuse(error, "--dpi", "a whole number from 1 to " + std::to_string(kLargestDotsPerInch), value);
}

bool Port(CommandOptions& options, std::string_view value, std::string& error) {
    int port = 0;
    if (!ParsePortNumber(std::string(value), port))
        return Refuse(error, "--port", "a port number from 0 to 65535 (0 picks a free one)", value);
    options.port = port;
    return true;
}

bool ServeOnPort(CommandOptions& options, std::string_view value, std::string& error) {
    options.serve = true;
    // A bare --serve leaves options.port as it was; the demo command falls back to a free port
    // only when none was named.
    if (value.empty()) return true;
    int port = 0;
    if (!ParsePortNumber(std::string(value), port))
        return Refuse(error, "--serve", "a port number from 0 to 65535", value);
    options.port = port;
    return true;
}

bool TrackCount(CommandOptions& options, std::string_view value, std::string& error) {
    if (ParseCount(value, kMostDemoTracks, options.trackCount)) return true;
    return Refuse(error, "--tracks", "a number of tracks from 1 to " + std::to_string(kMostDemoTracks), value);
}

bool ElementId(CommandOptions& options, std::string_view value, std::string& error) {
    if (!IsUsableElementId(std::string(value)))
        return Refuse(error, "--element-id", "a letter followed by letters, digits, '-' or '_'", value);
    options.page.elementId = value;
    return true;
}

bool Breakpoints(CommandOptions& options, std::string_view value, std::string& error) {
    if (ParseBreakpointList(std::string(value), options.breakpoints)) return true;
    return Refuse(error, "--breakpoints", "widths in pixels separated by commas, for example 768,480", value);
}

bool Title(CommandOptions& options, std::string_view value, std::string&) {
    options.page.title = value;
    return true;
}

bool PageName(CommandOptions& options, std::string_view value, std::string& error) {
    if (!IsUsablePageName(std::string(value)))
        return Refuse(error, "--page", "a file name in the site's folder ending in .html or .htm", value);
    options.page.fileName = value;
    return true;
}

}  // namespace tunedock::host::take
