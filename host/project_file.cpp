#include "host/project_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tunedock::host {
namespace {

// An existing file keeps its permissions; a new one gets what the umask allows.
mode_t NewFileMode(const std::filesystem::path& target) {
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        error = path + ": is a folder, not a project file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool LoadProject(CArdvaneExtension& player, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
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

bool SaveProject(CArdvaneExtension& player, const std::string& path, std::string& error) {
    CArchive archive;
    player.Serialize(archive);
    return WriteFileAtomically(path, archive.Bytes(), error);
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::filesystem::path target(path);
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t chunk = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (chunk < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<std::size_t>(chunk);
    }
    bool complete = written == bytes.size() && fsync(descriptor) == 0;
    int savedErrno = errno;
    fchmod(descriptor, NewFileMode(target));
    close(descriptor);
    if (!complete || std::rename(pattern.c_str(), path.c_str()) != 0) {
        if (complete) savedErrno = errno;
        std::remove(pattern.c_str());
        error = path + ": cannot write: " + std::strerror(savedErrno);
        return false;
    }
    return true;
}

}  // namespace tunedock::host
