#include "host/project_file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/file_kind.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"

namespace tunedock::host {
namespace {

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// An open regular file, else a message saying what went wrong or what it is instead.
bool IsProjectFile(const std::string& path, const FileToRead& file, std::string& error) {
    if (file.IsRegular()) return true;
    std::string_view words = KindInWords(file.Kind());
    if (!file.IsOpen())
        error = path + (file.StatusFailed() ? ": cannot read: " : ": cannot open: ") + SystemMessage(file.Error());
    else if (words.empty())
        error = path + ": is not a regular file, not a project file";
    else
        error = path + ": is " + std::string(words) + ", not a project file";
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
    FileToRead file = FileToRead::Open(path);
    return IsProjectFile(path, file, error) && ReadUpTo(file.Descriptor(), file.Size(), path, bytes, error);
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
        m_file = FileToRead::Open(m_target);
        bool absent = !m_file.IsOpen() && !m_file.StatusFailed() && m_file.Error() == ENOENT;
        if (absent && m_presence == ProjectPresence::kMayExist) return true;
        if (!IsProjectFile(m_path, m_file, error)) return false;
        const int fd = m_file.Descriptor();
        struct stat opened = m_file.Status();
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
        m_file = FileToRead();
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
