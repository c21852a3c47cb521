#include "host/project_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/file_system.h"

namespace tunedock::host {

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

std::vector<std::uint8_t> StoredBytes(CArdvaneExtension& player) {
    CArchive archive;
    player.Serialize(archive);
    return archive.Bytes();
}

bool SaveProject(CArdvaneExtension& player, const std::string& path, std::string& error) {
    return WriteFileAtomically(path, StoredBytes(player), error);
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (std::error_code failure = disk::WriteFileAtomically(path, bytes)) {
        error = path + ": cannot write: " + failure.message();
        return false;
    }
    return true;
}

}  // namespace tunedock::host
