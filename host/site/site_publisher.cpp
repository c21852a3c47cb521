/*
 * Publishes a project into a site folder, so that the old site stays in place until the new files
 * are complete wherever the file system allows it. PublishSite opens the player, locks the real
 * folder, has the tracks analysed and collects the page text. It then picks a new version beside
 * the site or the site itself, copies the script and media there, writes the pages and finally
 * commits the version. That order matters: the lock covers cleanup and writing, and pages follow
 * the files they link. The other functions supply its paths and defaults, or parse and word text
 * for callers.
 */
#include "host/site/site_publisher.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>

#include "host/interrupts.h"
#include "host/project_file.h"
#include "host/session.h"
#include "host/site/copy_progress.h"
#include "host/site/site_lock.h"
#include "host/site/staged_site.h"
#include "platform/file_system.h"
#include "platform/media_types.h"
#include "platform/path_functions.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::u16string& text) { return ToUtf8(text); }

// The playlist's distinct local files, each copied once however many tracks
// name it, and the script: what a publish expects to hear about.
std::size_t ExpectedFiles(CArdvaneExtension& player) {
    std::set<std::u16string> local;
    for (int asset = 0; asset < player.GetAssetCount(); ++asset) {
        std::u16string name = player.GetAssetFileName(asset);
        // Tracks naming a.mp3, a.mp3 and a web address leave one name in the set, so the result
        // with the script is 2.
        if (!name.empty() && !IsWebAddress(name)) local.insert(std::move(name));
    }
    return local.size() + 1;
}

// The address of the media root as the page sees it.
std::string SharedPrefixFor(const std::string& siteFolder, const std::string& root, std::ostream& progress) {
    if (root.empty()) return "";
    std::error_code failure;
    fs::path relative = fs::relative(fs::absolute(root), fs::absolute(siteFolder), failure);
    // An empty prefix also stands for a root that is the site folder itself, or one that has no
    // relative path to it.
    if (failure || relative.empty() || relative == ".") return "";
    // For the site /w/site, the root /w/site/media gives "media/", while /w/music gives
    // "../music/" and the warning. Trailing slashes are dropped first so that exactly one ends the
    // prefix.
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
    // Tested here, before the tracks are analysed, so that a read-only folder does not cost the
    // user that wait.
    if (access(folder.c_str(), W_OK) != 0) {
        error = folder +
                ": cannot write into the site folder: " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

// The folder's path with every link and "." or ".." resolved: the folder
// that is locked and exchanged, wherever links to it lead from.
std::string CanonicalFolder(const std::string& folder) {
    std::error_code failure;
    fs::path canonical = fs::canonical(folder, failure);
    return failure ? fs::absolute(folder).lexically_normal().string() : canonical.string();
}

// Where a root folder under the site lies in the new version of the site;
// a root outside the site stays where it is.
std::string RootInVersion(const std::string& root, const std::string& site, const std::string& version) {
    if (root.empty()) return root;
    std::error_code failure;
    fs::path relative = fs::weakly_canonical(fs::absolute(root), failure).lexically_relative(site);
    // With the site /w/site and the version /w/new, the root /w/site/media becomes the folder
    // /w/new/media. The root /w/music is "../music" from the site; its first part is "..", so it
    // is returned as given.
    if (failure || relative.empty() || *relative.begin() == "..") return root;
    if (relative == ".") return AsFolder(version);
    return AsFolder((fs::path(version) / relative).string());
}

// Temporary files and versions that a killed run left, in and beside the
// site and in its root folder. The site is locked: no run of ours is using them.
void RemoveLeftovers(const std::string& site, const std::string& root) {
    disk::RemoveTemporaries(fs::path(site).parent_path().string(), false, disk::IsStaleTemporary);
    disk::RemoveTemporaries(site, true, disk::IsStaleTemporary);
    if (!root.empty()) disk::RemoveTemporaries(root, true, disk::IsStaleTemporary);
}

// Where this publish writes: a new folder to be exchanged for the site, the site's own folder, or
// nowhere, because staging failed and the error is set.
enum class Where { kNewVersion, kInPlace, kNowhere };

// A new version of the site beside the old one, when the site can be
// exchanged whole; else, saying why, the site itself.
Where BeginVersion(const std::string& canonical, StagedSite& version, std::ostream& progress, std::string& error) {
    std::string why = StagedSite::WhyNotExchanged(canonical);
    if (why.empty()) {
        // Begin puts its message into `why`. For kFailed that is the error that ends the publish;
        // for kCannotStage it is the reason shown below for writing in place, and the partly
        // filled folder goes when `version` is destroyed.
        StagedSite::Outcome begun = version.Begin(canonical, why);
        if (begun == StagedSite::Outcome::kStaged) return Where::kNewVersion;
        if (begun == StagedSite::Outcome::kFailed) {
            error = why;
            return Where::kNowhere;
        }
    }
    progress << "tunedock: " << why << ", so the site cannot be replaced at one instant; "
             << "the new files replace the old ones one by one, the page last" << std::endl;
    return Where::kInPlace;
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

}  // namespace

// The script under js/, every media type under its table's sub-folder.
const std::vector<std::string>& DefaultPublishRules() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Each rule reads "extension|folder".
    static const std::vector<std::string> rules = [] {
        std::vector<std::string> all = {"js|js"};
        for (const MediaType& type : MediaTypes())
            all.push_back(std::string(type.extension) + "|" + std::string(type.subFolder));
        return all;
    }();
    return rules;
}

std::string JoinedInWords(const std::vector<std::string>& items) {
    std::string words;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) words += i + 1 == items.size() ? " and " : ", ";
        words += items[i];
    }
    return words;
}

// Repeated widths are kept once, in the order first seen: "768,480,768" gives 768 and 480. After a
// false return, `widths` may hold the items read before the bad one.
bool ParseBreakpointList(const std::string& text, std::vector<int>& widths) {
    widths.clear();
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing comma is noticed: "768," has size 4 and
    // start becomes 4, which yields an empty item and false. Empty text fails in the same way.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int width = 0;
        auto result = std::from_chars(item.data(), item.data() + item.size(), width);
        // The whole item must be the number, so "480px" and " 480" fail, as do zero, negative
        // widths and values too large for an int.
        if (item.empty() || result.ec != std::errc() || result.ptr != item.data() + item.size() || width <= 0)
            return false;
        if (std::find(widths.begin(), widths.end(), width) == widths.end()) widths.push_back(width);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !widths.empty();
}

// Divides by 1024 until the value is below it or GB is reached, so 1023 stays "1023 bytes" and
// 2048 GB stays "2048.0 GB". Bytes have no decimal place.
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
    // A stream without a buffer drops what is written to it.
    std::ostream quiet(nullptr);
    std::ostream& out = options.quiet ? quiet : progress;
    HostOptions& host = options.host;
    if (host.rules.empty()) host.rules = DefaultPublishRules();
    if (options.pages.empty()) options.pages.emplace_back();
    const std::string site = AsFolder(options.siteFolder);
    if (host.shared.empty()) host.shared = SharedPrefixFor(site, host.root, out);

    Player player = OpenPlayer(module, projectPath, host, error);
    if (!player) return false;
    if (!PrepareSiteFolder(site, error)) return false;
    report.pagePaths.clear();
    for (const PageOptions& page : options.pages) report.pagePaths.push_back(site + page.fileName);
    const std::string canonical = CanonicalFolder(site);
    // Declared before `version`, so it is destroyed after it: an unfinished version is removed
    // while the site is still locked.
    SiteLock lock;
    if (!lock.Lock(canonical, progress, error)) return false;
    RemoveLeftovers(canonical, host.root);

    // The module listens before the markup that carries what it heard.
    AnalysisProgress listening(progress, options.quiet);
    module.Operations().analyseTracks(player.get(), &listening);
    report.analysis = listening.Counts();
    // Collected once for all pages, and before the root is moved into the new version, so the page
    // text is made with the site's own root.
    const PlayerOutput output = CollectOutput(*player, options.breakpoints);
    StagedSite version;
    const Where where = BeginVersion(canonical, version, progress, error);
    if (where == Where::kNowhere) return false;
    const bool staged = where == Where::kNewVersion;
    const std::string pageFolder = staged ? version.Folder() + "/" : site;
    // Media under the site's root must land in the new version; with the old root they would go
    // straight into the live site.
    if (staged) player->SetRootFolder(FromUtf8(RootInVersion(host.root, canonical, version.Folder())).c_str());
    // StagedSite removes its own folder when interrupted; this handler covers temporaries in the
    // site and in the media root, which may lie outside it. The paths are captured by value, so
    // the handler does not depend on these locals.
    OnInterrupt interrupted([site, root = host.root] {
        disk::RemoveTemporaries(site, true, disk::IsOwnTemporary);
        if (!root.empty()) disk::RemoveTemporaries(root, true, disk::IsOwnTemporary);
    });

    // One player copies every file; the pages follow only when all arrived,
    // so they never link a file that is not there.
    CopyProgress copies(progress, ExpectedFiles(*player), pageFolder, options.quiet);
    const std::u16string pageFolderText = FromUtf8(pageFolder);
    int copied = module.Operations().copyFilesObserved(player.get(), pageFolderText.c_str(), u"", &copies);
    copies.Flush();
    // Either sign of trouble stops the publish. If the call fails without a counted file, the
    // message still speaks of 1 file, never of 0.
    if (copied != 1 || copies.Failures() > 0) {
        std::size_t failed = std::max<std::size_t>(copies.Failures(), 1);
        error = std::to_string(failed) + (failed == 1 ? " file" : " files") + " could not be published; " +
                JoinedInWords(report.pagePaths) + (report.pagePaths.size() == 1 ? " was" : " were") + " not written";
        return false;
    }
    // Runs after the copy, when the targets are known, and before the commit, while the old files
    // are still at the site's path to be compared and linked.
    if (staged) version.KeepUnchanged(copies.Targets());

    std::uintmax_t pageBytes = 0;
    std::vector<std::string> pageNames;
    for (const PageOptions& page : options.pages) {
        const std::string text = AssemblePage(output, page);
        // In place, this page may be replacing a live one; written atomically, the old page stays
        // whole until the new one takes its name.
        std::error_code failure = disk::WriteFileAtomically(
            pageFolder + page.fileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (failure) {
            // Names the path in the site, not the temporary folder that may actually have been
            // written to.
            error = site + page.fileName + ": cannot write: " + failure.message();
            return false;
        }
        pageBytes += text.size();
        pageNames.push_back(page.fileName);
    }
    // Up to here a staged publish has left the site's old pages alone. The page names are passed
    // on because Commit may have to move files one by one, and then moves these last. In place
    // there is nothing left to commit.
    if (staged && !version.Commit(pageNames, progress, error)) return false;
    // These totals are set on success alone, while the page paths and the analysis counts are
    // filled earlier and can be present after a failure.
    report.filesWritten = static_cast<int>(copies.FilesWritten() + pageNames.size());
    report.bytesWritten = copies.BytesWritten() + pageBytes;
    return true;
}

}  // namespace tunedock::host
