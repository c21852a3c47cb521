#include "host/project_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/file_system.h"

namespace tunedock::host {
namespace {

struct FileKind {
    mode_t type;
    const char* words;
};

// What a project cannot be, in words.
constexpr FileKind kNotProjects[] = {
    {S_IFDIR, "a folder"}, {S_IFIFO, "a pipe"}, {S_IFCHR, "a device"}, {S_IFBLK, "a device"}, {S_IFSOCK, "a socket"},
};

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// Opening a pipe or a device for reading may wait for a writer; without
// blocking it answers at once, and fstat then tells what it is.
int OpenWithoutWaiting(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// A regular file, else a message saying what it is instead.
bool IsProjectFile(const std::string& path, const struct stat& info, std::string& error) {
    if (S_ISREG(info.st_mode)) return true;
    std::string words = "not a regular file";
    for (const FileKind& kind : kNotProjects)
        if ((info.st_mode & S_IFMT) == kind.type) words = kind.words;
    error = path + ": is " + words + ", not a project file";
    return false;
}

// At most `size` bytes from the start: a file that grows meanwhile is not
// followed, one that shrinks gives what it still holds.
bool ReadUpTo(int fd, std::uint64_t size, const std::string& path, std::vector<std::uint8_t>& bytes,
              std::string& error) {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t part = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) {
            error = path + ": cannot read: " + SystemMessage(errno);
            return false;
        }
        if (part == 0) break;
        got += static_cast<std::size_t>(part);
    }
    bytes.resize(got);
    return true;
}

// The file a path names once the symbolic links at its end are followed; a
// link to a file that is not there names that file, so it can be made.
std::string FollowLinks(const std::string& path) {
    constexpr int kMostLinks = 40;
    std::filesystem::path current = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        std::error_code failure;
        std::filesystem::path target = std::filesystem::read_symlink(current, failure);
        if (failure) break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

bool IsReadOnly(const std::string& path, const struct stat& info) {
    // Root may write any file; the mode bits still say it is not to be written.
    return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool ReadProjectBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    int fd = OpenWithoutWaiting(path);
    if (fd < 0) {
        error = path + ": cannot open: " + SystemMessage(errno);
        return false;
    }
    struct stat info {};
    bool read = false;
    if (fstat(fd, &info) != 0)
        error = path + ": cannot read: " + SystemMessage(errno);
    else
        read = IsProjectFile(path, info, error) &&
               ReadUpTo(fd, static_cast<std::uint64_t>(info.st_size), path, bytes, error);
    close(fd);
    return read;
}

bool LoadProjectBytes(CArdvaneExtension& player, const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error) {
    CArchive archive(bytes.data(), bytes.size());
    try {
        player.Serialize(archive);
    } catch (const CArchiveException& cut) {
        error = path + ": the project is cut short: its data ends at byte " + std::to_string(bytes.size()) +
                ", inside a value at byte " + std::to_string(cut.Position()) + " that needs " +
                std::to_string(cut.Wanted()) + " bytes";
        return false;
    }
    if (archive.Remaining() != 0) {
        error = path + ": not a Tunedock project: " + std::to_string(archive.Remaining()) +
                " unexpected bytes after the player's settings, from byte " + std::to_string(archive.Position());
        return false;
    }
    return true;
}

bool LoadProject(CArdvaneExtension& player, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return ReadProjectBytes(path, bytes, error) && LoadProjectBytes(player, path, bytes, error);
}

std::vector<std::uint8_t> StoredBytes(CArdvaneExtension& player) {
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (std::error_code failure = disk::WriteFileAtomically(path, bytes)) {
        error = path + ": cannot write: " + failure.message();
        return false;
    }
    return true;
}

ProjectChange::~ProjectChange() {
    if (m_fd >= 0) close(m_fd);
}

bool ProjectChange::Open(const std::string& path, ProjectPresence presence, std::ostream& progress,
                         std::string& error) {
    m_path = path;
    m_target = FollowLinks(path);
    m_presence = presence;
    struct stat info {};
    if (presence == ProjectPresence::kMustNotExist) {
        if (stat(m_target.c_str(), &info) != 0) return true;
        error = path + ": already exists; use --force to replace it";
        return false;
    }
    return LockExisting(progress, error);
}

// The lock belongs to the file that was opened; a run that saved meanwhile
// put another file at the path, so the lock is taken again on that one.
bool ProjectChange::LockExisting(std::ostream& progress, std::string& error) {
    bool toldWaiting = false;
    for (;;) {
        int fd = OpenWithoutWaiting(m_target);
        if (fd < 0) {
            if (errno == ENOENT && m_presence == ProjectPresence::kMayExist) return true;
            error = m_path + ": cannot open: " + SystemMessage(errno);
            return false;
        }
        m_fd = fd;
        struct stat opened {};
        if (fstat(fd, &opened) != 0) {
            error = m_path + ": cannot read: " + SystemMessage(errno);
            return false;
        }
        if (!IsProjectFile(m_path, opened, error)) return false;
        if (IsReadOnly(m_target, opened)) {
            error = m_path + ": is read-only; it was not changed";
            return false;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (!toldWaiting)
                progress << "tunedock: waiting for another tunedock run to finish with " << m_path << "\n";
            toldWaiting = true;
            while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        struct stat now {};
        if (stat(m_target.c_str(), &now) == 0 && SameFile(now, opened) && fstat(fd, &opened) == 0)
            return ReadUpTo(fd, static_cast<std::uint64_t>(opened.st_size), m_path, m_bytes, error);
        close(fd);
        m_fd = -1;
    }
}

bool ProjectChange::Save(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code failure = m_presence == ProjectPresence::kMustNotExist
                                  ? disk::WriteNewFileAtomically(m_target, bytes)
                                  : disk::WriteFileAtomically(m_target, bytes);
    if (failure == std::errc::file_exists) {
        error = m_path + ": already exists; use --force to replace it";
        return false;
    }
    if (failure) {
        error = m_path + ": cannot write: " + failure.message();
        return false;
    }
    // The new name on the disk too, so a crash after the save keeps it.
    std::filesystem::path folder = std::filesystem::path(m_target).parent_path();
    disk::SyncFolder(folder.empty() ? "." : folder.string());
    return true;
}

}  // namespace tunedock::host
