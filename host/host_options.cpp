#include "host/host_options.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/option_parsing.h"
#include "platform/path_functions.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

constexpr const char* kDebianFontAwesomeFolder = "/usr/share/fonts-font-awesome/fonts/";

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// The kinds of value a host option takes, each read into its field.
ValueOption Integer(const char* name, std::optional<int>& field) {
    return {name, [name, &field](const std::string& value, std::string& error) {
                int number = 0;
                if (!ParseInt(value, number)) {
                    error = std::string(name) + " needs a whole number, not '" + value + "'";
                    return false;
                }
                field = number;
                return true;
            }};
}

ValueOption Folder(const char* name, std::string& field) {
    return {name, [&field](const std::string& value, std::string&) {
                field = AsFolder(value);
                return true;
            }};
}

ValueOption Text(const char* name, std::string& field) {
    return {name, [&field](const std::string& value, std::string&) {
                field = value;
                return true;
            }};
}

ValueOption Rule(const char* name, std::vector<std::string>& rules) {
    return {name, [&rules](const std::string& value, std::string& error) {
                if (value.find('|') == std::string::npos) {
                    error = "--rule needs EXT|SUB (for example mp3|media), not '" + value + "'";
                    return false;
                }
                // A sub-folder that leaves the site would put files outside it.
                std::string_view subFolder = std::string_view(value).substr(value.find('|') + 1);
                subFolder = subFolder.substr(0, subFolder.find('|'));
                if (!IsContainedSubFolder(subFolder)) {
                    error = "--rule '" + value + "': the sub-folder must stay inside the site (no leading /, no ..)";
                    return false;
                }
                rules.push_back(value);
                return true;
            }};
}

std::u16string Utf16(const std::string& text) { return FromUtf8(text); }

}  // namespace

std::string AsFolder(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool ParseHostOptions(std::vector<std::string>& args, HostOptions& options, std::string& error) {
    std::error_code failure;
    if (options.fontAwesome.empty() && std::filesystem::is_directory(kDebianFontAwesomeFolder, failure))
        options.fontAwesome = kDebianFontAwesomeFolder;
    return TakeValueOptions(args,
                            {
                                Integer("--id", options.id),
                                Folder("--font-library", options.fontLibrary),
                                Folder("--font-awesome", options.fontAwesome),
                                Rule("--rule", options.rules),
                                Folder("--root", options.root),
                                Text("--shared", options.shared),
                                Integer("--breakpoint", options.breakpoint),
                            },
                            error);
}

void ApplySiteSetters(CArdvaneExtension& player, const HostOptions& options) {
    player.SetFontLibraryFolder(Utf16(options.fontLibrary).c_str(), Utf16(options.fontAwesome).c_str());
    StringArray rules;
    for (const std::string& rule : options.rules) rules.push_back(Utf16(rule));
    player.SetPublishFolders(rules);
    player.SetRootFolder(Utf16(options.root).c_str());
    player.SetSharedFolder(Utf16(options.shared).c_str());
}

void ApplyAfterLoading(CArdvaneExtension& player, const HostOptions& options) {
    if (options.id) player.SetID(*options.id);
    if (options.breakpoint) player.LoadBreakpointData(*options.breakpoint, 0);
}

}  // namespace tunedock::host
