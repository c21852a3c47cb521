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
#include <unordered_set>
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

// Errors by which a file system says it cannot hard-link this file.
bool LinkUnsupported(int error) { return error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP; }

std::error_code CarryLink(const std::string& from, const std::string& to) {
    std::error_code failure;
    std::filesystem::path target = std::filesystem::read_symlink(from, failure);
    if (failure == std::errc::no_such_file_or_directory) return {};  // gone meanwhile
    if (failure) return failure;
    return Files().SymbolicLink(target.string(), to) == 0 ? std::error_code() : LastError();
}

// One walk of the old site into the new version, folder by open folder.
class CarryingOver {
public:
    CarryingOver(dev_t device, std::unordered_set<ino_t>& linked, std::string& message)
        : m_device(device), m_linked(linked), m_message(message) {}

    // Every entry of the old folder into the new one, except temporaries.
    StagedSite::Outcome Folder(disk::OpenFolder& from, const std::string& fromPath, int to, const std::string& toPath) {
        for (const disk::OpenFolder::Entry& entry : from.Entries()) {
            if (disk::IsTemporaryName(entry.name)) continue;
            StagedSite::Outcome outcome = Carry(from.Descriptor(), entry, PathIn(fromPath, entry.name), to, toPath);
            if (outcome != StagedSite::Outcome::kStaged) return outcome;
        }
        return StagedSite::Outcome::kStaged;
    }

private:
    StagedSite::Outcome Carry(int from, const disk::OpenFolder::Entry& entry, const std::string& source, int to,
                              const std::string& toPath) {
        const std::string target = PathIn(toPath, entry.name);
        std::error_code failure;
        switch (entry.type) {
            case DT_DIR:
                return CarryFolder(from, entry, source, to, target);
            case DT_REG:
                failure = CarryFile(from, entry, source, to, target);
                break;
            case DT_LNK:
                failure = CarryLink(source, target);
                break;
            case DT_UNKNOWN:  // the listing could not ask it: gone meanwhile
                return StagedSite::Outcome::kStaged;
            default:
                return CannotStage(ShownOnTerminal(source) + " is not a file, folder or link");
        }
        if (failure) return Failed(target, failure);
        return StagedSite::Outcome::kStaged;
    }

    // The folder's stat says its device and mode; an entry that is no longer
    // a folder is carried as what it is now.
    StagedSite::Outcome CarryFolder(int from, const disk::OpenFolder::Entry& entry, const std::string& source, int to,
                                    const std::string& target) {
        const std::string& name = entry.name;
        struct stat info {};
        if (fstatat(from, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return StagedSite::Outcome::kStaged;  // gone
        if (!S_ISDIR(info.st_mode)) {
            const disk::OpenFolder::Entry now{name, static_cast<unsigned char>(IFTODT(info.st_mode)), info.st_ino};
            return Carry(from, now, source, to, ParentOf(target));
        }
        if (info.st_dev != m_device) return CannotStage(ShownOnTerminal(source) + " is another file system");
        if (std::error_code failure = MakeFolderLike(target, info)) return Failed(target, failure);
        disk::OpenFolder inner = disk::OpenFolder::Inside(from, name);
        disk::OpenFolder made = disk::OpenFolder::Inside(to, name);
        if (!inner.IsOpen()) return Failed(target, {inner.Error(), std::generic_category()});
        if (!made.IsOpen()) return Failed(target, {made.Error(), std::generic_category()});
        return Folder(inner, source, made.Descriptor(), target);
    }

    // The old file in the new version: a hard link where the file system
    // allows one, else a copy (reflinked where the file system can).
    std::error_code CarryFile(int from, const disk::OpenFolder::Entry& entry, const std::string& source, int to,
                              const std::string& target) {
        if (Files().LinkAt(from, entry.name, to, entry.name) == 0) {
            m_linked.insert(entry.inode);
            return {};
        }
        if (errno == ENOENT) return {};  // gone meanwhile
        if (!LinkUnsupported(errno)) return LastError();
        return disk::CopyFileReplacing(source, target);
    }

    StagedSite::Outcome CannotStage(std::string why) {
        m_message = std::move(why);
        return StagedSite::Outcome::kCannotStage;
    }

    StagedSite::Outcome Failed(const std::string& target, const std::error_code& failure) {
        m_message = target + ": cannot make the new version of the site: " + failure.message();
        return StagedSite::Outcome::kFailed;
    }

    dev_t m_device;
    std::unordered_set<ino_t>& m_linked;
    std::string& m_message;
};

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
    for (const disk::OpenFolder::Entry& entry : disk::OpenFolder::AtPath(from).Entries()) {
        if (std::find(last.begin(), last.end(), entry.name) != last.end()) continue;
        const std::string source = PathIn(from, entry.name);
        const std::string target = PathIn(to, entry.name);
        struct stat existing {};
        if (entry.type == DT_DIR && lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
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
    disk::OpenFolder old = disk::OpenFolder::AtPath(site);
    if (!old.IsOpen() || fstat(old.Descriptor(), &info) != 0) {
        message = site + ": " + SystemMessage(old.IsOpen() ? errno : old.Error());
        return Outcome::kFailed;
    }
    m_device = info.st_dev;
    disk::OpenFolder version = disk::OpenFolder::AtPath(m_folder);
    if (!version.IsOpen()) {
        message = m_folder + ": cannot make the new version of the site: " + SystemMessage(version.Error());
        return Outcome::kFailed;
    }
    Files().ChangeMode(version.Descriptor(), info.st_mode & 07777);
    return CarryingOver(info.st_dev, m_linked, message).Folder(old, site, version.Descriptor(), m_folder);
}

void StagedSite::KeepUnchanged(const std::vector<std::string>& written) const {
    const std::string prefix = m_folder + "/";
    for (const std::string& path : written) {
        if (path.rfind(prefix, 0) != 0) continue;  // the root of the media may lie outside the site
        if (IsCarriedOver(path)) continue;         // the copy found the old file's bytes and left it
        const std::string old = PathIn(m_site, path.substr(prefix.size()));
        if (!SameContents(old, path)) continue;
        // The old file under a temporary name first, so the new one is never missing.
        std::string kept = disk::TemporaryPattern(ParentOf(path));
        kept.replace(kept.size() - 6, 6, "kept00");
        if (Files().Link(old, kept) != 0) continue;
        if (Files().Rename(kept, path, 0) != 0) Files().Remove(kept);
    }
}

bool StagedSite::IsCarriedOver(const std::string& path) const {
    struct stat info {};
    // A carried file has its old name's link too; one written anew has only its own.
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == m_device && info.st_nlink > 1 &&
           m_linked.contains(info.st_ino);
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
