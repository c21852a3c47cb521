/*
 * Hands the site's options to a player in two steps, one before and one after a project is loaded.
 * Folders and rules are always passed, even when empty; the id and the breakpoint only when they
 * were given.
 */
#include "host/host_options.h"

#include <filesystem>

#include "platform/text.h"

namespace tunedock::host {
namespace {

constexpr const char* kDebianFontAwesomeFolder = "/usr/share/fonts-font-awesome/fonts/";

std::u16string Utf16(const std::string& text) { return FromUtf8(text); }

// Debian's Font Awesome folder, when it is installed, unless another is named.
std::string FontAwesomeFolder(const HostOptions& options) {
    std::error_code failure;
    // With the error code a failed lookup counts as not installed instead of throwing.
    if (options.fontAwesome.empty() && std::filesystem::is_directory(kDebianFontAwesomeFolder, failure))
        return kDebianFontAwesomeFolder;
    return options.fontAwesome;
}

}  // namespace

// "covers" becomes "covers/". An empty path stays empty, since a slash added to it would name the
// root of the file system.
std::string AsFolder(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

void ApplySiteSetters(CArdvaneExtension& player, const HostOptions& options) {
    player.SetFontLibraryFolder(Utf16(options.fontLibrary).c_str(), Utf16(FontAwesomeFolder(options)).c_str());
    StringArray rules;
    for (const std::string& rule : options.rules) rules.push_back(Utf16(rule));
    player.SetPublishFolders(rules);
    player.SetRootFolder(Utf16(options.root).c_str());
    player.SetSharedFolder(Utf16(options.shared).c_str());
}

void ApplyAfterLoading(CArdvaneExtension& player, const HostOptions& options) {
    // Asks whether an id was given, not for its value, so an id of 0 is passed on too.
    if (options.id) player.SetID(*options.id);
    if (options.breakpoint) player.LoadBreakpointData(*options.breakpoint, 0);
}

}  // namespace tunedock::host
