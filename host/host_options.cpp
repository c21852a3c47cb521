#include "host/host_options.h"

#include <charconv>
#include <filesystem>

#include "platform/text.h"

namespace tunedock::host {
namespace {

constexpr const char* kDebianFontAwesomeFolder = "/usr/share/fonts-font-awesome/fonts/";

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

enum class OptionKind { Integer, Folder, Text, Rule };

struct OptionRow {
    const char* name;
    OptionKind kind;
    void (*store)(HostOptions&, const std::string&, int);
};

// One row per option: its name, what its value is, where it goes.
const OptionRow kOptions[] = {
    {"--id", OptionKind::Integer, [](HostOptions& o, const std::string&, int n) { o.id = n; }},
    {"--font-library", OptionKind::Folder, [](HostOptions& o, const std::string& v, int) { o.fontLibrary = v; }},
    {"--font-awesome", OptionKind::Folder, [](HostOptions& o, const std::string& v, int) { o.fontAwesome = v; }},
    {"--rule", OptionKind::Rule, [](HostOptions& o, const std::string& v, int) { o.rules.push_back(v); }},
    {"--root", OptionKind::Folder, [](HostOptions& o, const std::string& v, int) { o.root = v; }},
    {"--shared", OptionKind::Text, [](HostOptions& o, const std::string& v, int) { o.shared = v; }},
    {"--breakpoint", OptionKind::Integer, [](HostOptions& o, const std::string&, int n) { o.breakpoint = n; }},
};

std::u16string Utf16(const std::string& text) { return FromUtf8(text); }

}  // namespace

const char* const kHostOptionsUsage =
    "[--id N] [--font-library DIR] [--font-awesome DIR] [--rule EXT|SUB]... [--root DIR] [--shared PREFIX] "
    "[--breakpoint N]";

std::string AsFolder(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool ParseHostOptions(std::vector<std::string>& args, HostOptions& options, std::string& error) {
    std::error_code failure;
    if (options.fontAwesome.empty() && std::filesystem::is_directory(kDebianFontAwesomeFolder, failure))
        options.fontAwesome = kDebianFontAwesomeFolder;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : kOptions)
            if (args[i] == candidate.name) row = &candidate;
        if (!row) {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = std::string(row->name) + " needs a value";
            return false;
        }
        std::string value = args[++i];
        int number = 0;
        if (row->kind == OptionKind::Integer && !ParseInt(value, number)) {
            error = std::string(row->name) + " needs a whole number, not '" + value + "'";
            return false;
        }
        if (row->kind == OptionKind::Rule && value.find('|') == std::string::npos) {
            error = "--rule needs EXT|SUB (for example mp3|media), not '" + value + "'";
            return false;
        }
        if (row->kind == OptionKind::Folder) value = AsFolder(value);
        row->store(options, value, number);
    }
    args = std::move(rest);
    return true;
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
