#include "host/site/site_publisher.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "host/project_file.h"
#include "host/session.h"
#include "platform/file_system.h"
#include "platform/path_functions.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

namespace fs = std::filesystem;

// One local file of the playlist and where publishing puts it.
struct MediaFile {
    std::string source;
    std::string target;  // relative to the media root: sub-folder "/" name
    bool exists = false;
    std::uintmax_t size = 0;
};

std::string Utf8(const std::u16string& text) { return ToUtf8(text); }

std::vector<MediaFile> LocalFilesOfLine(const Module& module, CArdvaneExtension& player, std::size_t line) {
    std::vector<MediaFile> files;
    const int count = static_cast<int>(player.m_arrTracks.size());
    for (int asset : {static_cast<int>(line), static_cast<int>(line) + count}) {
        std::u16string name = player.GetAssetFileName(asset);
        if (name.empty() || IsWebAddress(name) || !IsPlainFileName(ExtractFileName(name))) continue;
        std::u16string sub = module.Operations().publishSubFolder(&player, name.c_str());
        MediaFile file;
        file.source = Utf8(name);
        file.target = (sub.empty() ? "" : Utf8(sub) + "/") + Utf8(std::u16string(ExtractFileName(name)));
        std::error_code failure;
        file.exists = fs::is_regular_file(file.source, failure);
        file.size = file.exists ? fs::file_size(file.source, failure) : 0;
        files.push_back(file);
    }
    return files;
}

// Two different files that would land on the same published name.
void WarnAboutCollisions(const std::vector<std::vector<MediaFile>>& byLine, std::ostream& progress) {
    std::map<std::string, std::string> sourceOf;
    for (const auto& files : byLine) {
        for (const MediaFile& file : files) {
            auto [slot, added] = sourceOf.emplace(file.target, file.source);
            if (!added && slot->second != file.source)
                progress << "warning: " << slot->second << " and " << file.source << " would both be published as "
                         << file.target << "; the later one replaces the earlier\n";
        }
    }
}

// The address of the media root as the page sees it.
std::string SharedPrefixFor(const std::string& siteFolder, const std::string& root, std::ostream& progress) {
    if (root.empty()) return "";
    std::error_code failure;
    fs::path relative = fs::relative(fs::absolute(root), fs::absolute(siteFolder), failure);
    if (failure || relative.empty() || relative == ".") return "";
    std::string prefix = relative.generic_string();
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    prefix += "/";
    if (prefix.rfind("../", 0) == 0)
        progress << "warning: the media folder " << root << " lies outside the site; the page reaches it as " << prefix
                 << "\n";
    return prefix;
}

bool PrepareSiteFolder(const std::string& folder, std::string& error) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (!fs::is_directory(folder, failure)) {
        error = folder + ": cannot create the site folder" + (failure ? ": " + failure.message() : "");
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        error = folder +
                ": cannot write into the site folder: " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

PlayerOutput CollectOutput(CArdvaneExtension& player, const std::vector<int>& widths) {
    // The designer's order of publishing calls.
    PlayerOutput output;
    output.head = Utf8(player.GetHeaderHtml());
    output.html = Utf8(player.GetHtml(u""));
    output.css = Utf8(player.GetCSS());
    for (int width : widths) output.breakpoints.push_back({width, Utf8(player.GetBreakPointCSS(0, 0, width, 0))});
    output.documentReadyScript = Utf8(player.GetDocumentReadyScript());
    return output;
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code failure;
    std::uintmax_t size = fs::file_size(path, failure);
    return failure ? 0 : size;
}

}  // namespace

const std::vector<std::string>& DefaultPublishRules() {
    static const std::vector<std::string> rules = {
        "js|js",      "mp3|media",   "m4a|media",  "wav|media",  "ogg|media",  "oga|media",   "flac|media",
        "jpg|images", "jpeg|images", "png|images", "gif|images", "svg|images", "webp|images",
    };
    return rules;
}

bool ParseBreakpointList(const std::string& text, std::vector<int>& widths) {
    widths.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int width = 0;
        auto result = std::from_chars(item.data(), item.data() + item.size(), width);
        if (item.empty() || result.ec != std::errc() || result.ptr != item.data() + item.size() || width <= 0)
            return false;
        if (std::find(widths.begin(), widths.end(), width) == widths.end()) widths.push_back(width);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !widths.empty();
}

std::string ReadableSize(std::uintmax_t bytes) {
    const char* units[] = {"bytes", "KB", "MB", "GB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 3) value /= 1024, ++unit;
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
    return text;
}

bool PublishSite(const Module& module, const std::string& projectPath, SiteOptions options, std::ostream& progress,
                 SiteReport& report, std::string& error) {
    std::ostream quiet(nullptr);
    std::ostream& out = options.quiet ? quiet : progress;
    HostOptions& host = options.host;
    if (host.rules.empty()) host.rules = DefaultPublishRules();
    const std::string site = AsFolder(options.siteFolder);
    if (host.shared.empty()) host.shared = SharedPrefixFor(site, host.root, out);

    Player player = OpenPlayer(module, projectPath, host, error);
    if (!player) return false;
    if (!PrepareSiteFolder(site, error)) return false;

    const PlayerOutput output = CollectOutput(*player, options.breakpoints);

    std::vector<std::vector<MediaFile>> byLine;
    for (std::size_t line = 0; line < player->m_arrTracks.size(); ++line)
        byLine.push_back(LocalFilesOfLine(module, *player, line));
    WarnAboutCollisions(byLine, out);

    // One track at a time, so progress can follow the copying: a player
    // holding only that track copies its files (and writes the script).
    const std::vector<std::uint8_t> stored = StoredBytes(*player);
    const std::u16string siteText = FromUtf8(site);
    const std::string mediaRoot = host.root.empty() ? site : AsFolder(host.root);
    for (std::size_t line = 0; line < byLine.size(); ++line) {
        for (const MediaFile& file : byLine[line])
            out << "[" << line + 1 << "/" << byLine.size() << "] " << file.target << "  "
                << (file.exists ? ReadableSize(file.size) : "missing: " + file.source + " is skipped") << "\n";
        Player single = NewPlayer(module, error);
        if (!single) return false;
        ApplySiteSetters(*single, host);
        CArchive load(stored.data(), stored.size());
        single->Serialize(load);
        single->m_arrTracks = {player->m_arrTracks[line]};
        single->CopyFiles(siteText.c_str(), u"");
    }
    if (byLine.empty()) player->CopyFiles(siteText.c_str(), u"");

    report.pagePath = site + "index.html";
    const std::string page = AssemblePage(output, options.page);
    std::error_code failure = disk::WriteFileAtomically(
        report.pagePath, std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size()));
    if (failure) {
        error = report.pagePath + ": cannot write: " + failure.message();
        return false;
    }

    // What is on disk now: the page, the script, every media file that arrived.
    std::u16string scriptFolder = module.Operations().publishSubFolder(player.get(), u"x.js");
    std::vector<std::string> written = {
        report.pagePath, site + (scriptFolder.empty() ? "" : Utf8(scriptFolder) + "/") + "tunedock.min.js"};
    std::set<std::string> counted;
    for (const auto& files : byLine)
        for (const MediaFile& file : files)
            if (file.exists && counted.insert(file.target).second) written.push_back(mediaRoot + file.target);
    for (const std::string& path : written) {
        std::error_code missing;
        if (!fs::is_regular_file(path, missing)) continue;
        ++report.filesWritten;
        report.bytesWritten += SizeOf(path);
    }
    return true;
}

}  // namespace tunedock::host
