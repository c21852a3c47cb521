#include "host/site/staged_site.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <system_error>
#include <vector>

#include "host/terminal_text.h"
#include "platform/file_system.h"

namespace tunedock::host {
namespace {

std::string PathIn(const std::string& folder, const std::string& name) {
    std::string path = folder;
    path += '/';
    path += name;
    return path;
}

constexpr std::size_t kCompareChunk = std::size_t{64} * 1024;

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string ParentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string CurrentFolder() {
    std::unique_ptr<char, decltype(&std::free)> current(getcwd(nullptr, 0), &std::free);
    return current ? std::string(current.get()) : std::string();
}

// The entries of a folder, "." and ".." left out.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return names;
    while (dirent* entry = readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(listing);
    return names;
}

// Errors by which renameat2 says this file system cannot exchange at all.
bool ExchangeUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

std::error_code LastError() { return {errno, std::generic_category()}; }

// A folder with the mode of the one it stands in for.
std::error_code MakeFolderLike(const std::string& path, const struct stat& like) {
    if (Files().MakeFolder(path, 0700) != 0) return LastError();
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    int changed = Files().ChangeMode(fd, like.st_mode & 07777);
    int error = errno;
    close(fd);
    return changed == 0 ? std::error_code() : std::error_code(error, std::generic_category());
}

// The old file in the new version: a hard link where the file system allows
// one, else a copy (reflinked where the file system can).
std::error_code CarryFile(const std::string& from, const std::string& to) {
    if (Files().Link(from, to) == 0) return {};
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP) return LastError();
    return disk::CopyFileReplacing(from, to);
}

std::error_code CarryLink(const std::string& from, const std::string& to) {
    std::error_code failure;
    std::filesystem::path target = std::filesystem::read_symlink(from, failure);
    if (failure) return failure;
    return Files().SymbolicLink(target.string(), to) == 0 ? std::error_code() : LastError();
}

// Every entry of the old folder into the new one, except temporaries.
// kCannotStage (and why) for what cannot be carried over.
StagedSite::Outcome CarryOver(const std::string& from, const std::string& to, dev_t device, std::string& message) {
    for (const std::string& name : Entries(from)) {
        if (disk::IsTemporaryName(name)) continue;
        const std::string source = PathIn(from, name);
        const std::string target = PathIn(to, name);
        struct stat info {};
        if (lstat(source.c_str(), &info) != 0) continue;  // gone meanwhile
        std::error_code failure;
        if (S_ISDIR(info.st_mode)) {
            if (info.st_dev != device) {
                message = ShownOnTerminal(source) + " is another file system";
                return StagedSite::Outcome::kCannotStage;
            }
            failure = MakeFolderLike(target, info);
            if (!failure) {
                StagedSite::Outcome inner = CarryOver(source, target, device, message);
                if (inner != StagedSite::Outcome::kStaged) return inner;
            }
        } else if (S_ISREG(info.st_mode)) {
            failure = CarryFile(source, target);
        } else if (S_ISLNK(info.st_mode)) {
            failure = CarryLink(source, target);
        } else {
            message = ShownOnTerminal(source) + " is not a file, folder or link";
            return StagedSite::Outcome::kCannotStage;
        }
        if (failure) {
            message = target + ": cannot make the new version of the site: " + failure.message();
            return StagedSite::Outcome::kFailed;
        }
    }
    return StagedSite::Outcome::kStaged;
}

// A folder that another thread may still be writing into: renamed first, so
// that nothing new arrives under its name, then removed.
void RemoveWhileInUse(const std::string& folder) {
    std::string doomed = folder + "-removed";
    if (Files().Rename(folder, doomed, 0) != 0) doomed = folder;
    disk::RemoveTree(doomed);
}

// Each file of the new version over the old one at the same place, folders
// made where missing; the pages at the top last of all.
std::error_code MoveEntries(const std::string& from, const std::string& to, const std::vector<std::string>& last) {
    for (const std::string& name : Entries(from)) {
        if (std::find(last.begin(), last.end(), name) != last.end()) continue;
        const std::string source = PathIn(from, name);
        const std::string target = PathIn(to, name);
        struct stat info {};
        if (lstat(source.c_str(), &info) != 0) return LastError();
        struct stat existing {};
        if (S_ISDIR(info.st_mode) && lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
            if (std::error_code failure = MoveEntries(source, target, {})) return failure;
            continue;
        }
        if (Files().Rename(source, target, 0) != 0) return LastError();
    }
    for (const std::string& name : last)
        if (Files().Rename(PathIn(from, name), PathIn(to, name), 0) != 0) return LastError();
    return {};
}

// Whether two regular files hold the same bytes under the same mode, and
// are not already one file.
bool SameContents(const std::string& a, const std::string& b) {
    struct stat left {};
    struct stat right {};
    if (stat(a.c_str(), &left) != 0 || stat(b.c_str(), &right) != 0) return false;
    if (!S_ISREG(left.st_mode) || !S_ISREG(right.st_mode) || left.st_ino == right.st_ino) return false;
    if (left.st_size != right.st_size || (left.st_mode & 07777) != (right.st_mode & 07777)) return false;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    std::vector<char> one(kCompareChunk);
    std::vector<char> other(kCompareChunk);
    while (first && second) {
        first.read(one.data(), static_cast<std::streamsize>(one.size()));
        second.read(other.data(), static_cast<std::streamsize>(other.size()));
        if (first.gcount() != second.gcount() || !std::equal(one.begin(), one.begin() + first.gcount(), other.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

}  // namespace

StagedSite::~StagedSite() {
    if (!m_folder.empty()) disk::RemoveTree(m_folder);
}

std::string StagedSite::WhyNotExchanged(const std::string& site) {
    const std::string parent = ParentOf(site);
    if (site == "/") return "/ is the root of the file system";
    const std::string current = CurrentFolder();
    if (current == site || current.rfind(site + "/", 0) == 0)
        return ShownOnTerminal(site) + " holds the current folder";
    struct stat siteInfo {};
    struct stat parentInfo {};
    if (stat(site.c_str(), &siteInfo) != 0 || stat(parent.c_str(), &parentInfo) != 0)
        return "cannot look at " + ShownOnTerminal(site) + ": " + SystemMessage(errno);
    if (siteInfo.st_dev != parentInfo.st_dev) return ShownOnTerminal(site) + " is a mount point";
    if (access(parent.c_str(), W_OK | X_OK) != 0)
        return "the folder " + ShownOnTerminal(parent) + " that holds the site is not writable";
    return "";
}

StagedSite::Outcome StagedSite::Begin(const std::string& site, std::string& message) {
    m_site = site;
    std::string pattern = disk::TemporaryPattern(ParentOf(site));
    if (Files().MakeTemporaryFolder(pattern) != 0) {
        message = ParentOf(site) + ": cannot make the new version of the site: " + SystemMessage(errno);
        return Outcome::kFailed;
    }
    m_folder = pattern;
    m_interrupted.emplace([folder = m_folder] { RemoveWhileInUse(folder); });
    struct stat info {};
    if (stat(site.c_str(), &info) != 0) {
        message = site + ": " + SystemMessage(errno);
        return Outcome::kFailed;
    }
    int fd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        Files().ChangeMode(fd, info.st_mode & 07777);
        close(fd);
    }
    return CarryOver(site, m_folder, info.st_dev, message);
}

void StagedSite::KeepUnchanged(const std::vector<std::string>& written) const {
    const std::string prefix = m_folder + "/";
    for (const std::string& path : written) {
        if (path.rfind(prefix, 0) != 0) continue;  // the root of the media may lie outside the site
        const std::string old = PathIn(m_site, path.substr(prefix.size()));
        if (!SameContents(old, path)) continue;
        // The old file under a temporary name first, so the new one is never missing.
        std::string kept = disk::TemporaryPattern(ParentOf(path));
        kept.replace(kept.size() - 6, 6, "kept00");
        if (Files().Link(old, kept) != 0) continue;
        if (Files().Rename(kept, path, 0) != 0) Files().Remove(kept);
    }
}

bool StagedSite::Commit(const std::vector<std::string>& pageNames, std::ostream& progress, std::string& error) {
    if (std::error_code failure = disk::SyncFileSystemOf(m_folder)) {
        error = m_site + ": the new version cannot be made durable: " + failure.message();
        return false;
    }
    if (Files().Rename(m_folder, m_site, RENAME_EXCHANGE) != 0) {
        if (!ExchangeUnsupported(errno)) {
            error = m_site + ": cannot put the new version in place: " + SystemMessage(errno);
            return false;
        }
        progress << "tunedock: the file system of " << ShownOnTerminal(m_site)
                 << " cannot exchange folders; the new files replace the old ones one by one, the page last"
                 << std::endl;
        return MoveInto(pageNames, error);
    }
    // The exchange on the disk; the old version, now under the temporary name, goes.
    disk::SyncFolder(ParentOf(m_site));
    m_interrupted.reset();
    disk::RemoveTree(m_folder);
    m_folder.clear();
    return true;
}

bool StagedSite::MoveInto(const std::vector<std::string>& pageNames, std::string& error) {
    if (std::error_code failure = MoveEntries(m_folder, m_site, pageNames)) {
        error = m_site + ": cannot put the new files in place: " + failure.message();
        return false;
    }
    disk::SyncFileSystemOf(m_site);
    return true;
}

}  // namespace tunedock::host
