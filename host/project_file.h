// Project files: exactly the bytes that a player's Serialize stores.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <tunedock/extension.h>

#include "platform/regular_file.h"

namespace tunedock::host {

// Only a regular file is read: a pipe, a device or a folder is refused at
// once (never waited on), and no more bytes are read than the file's size
// when it was opened. False and a message naming the file and the trouble.
bool ReadProjectBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// The player's settings from a project's bytes. A project cut short names the
// byte at which its data ends; bytes after the settings are an error too.
bool LoadProjectBytes(CArdvaneExtension& player, const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error);
// ReadProjectBytes, then LoadProjectBytes.
bool LoadProject(CArdvaneExtension& player, const std::string& path, std::string& error);

// The bytes that the player's Serialize stores: a project file's content.
std::vector<std::uint8_t> StoredBytes(CArdvaneExtension& player);

// Writes bytes atomically (temporary file in the same folder, then rename).
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// What a change expects to find at the project's path.
enum class ProjectPresence {
    kMustExist,     // add, edit
    kMayExist,      // new --force, demo
    kMustNotExist,  // new
};

// A project opened to be changed: locked against every other tunedock run
// that changes it, from the read to the save, so that changes made at the
// same time all land, one after the other. A project that is a symbolic link
// is changed at the link's target. A read-only project, or one that is not a
// regular file, is refused before anything is read.
class ProjectChange {
public:
    ProjectChange() = default;
    ProjectChange(const ProjectChange&) = delete;
    ProjectChange& operator=(const ProjectChange&) = delete;

    // Waits, with a line on `progress`, while another run holds the project.
    // False and a message naming the project and the trouble.
    bool Open(const std::string& path, ProjectPresence presence, std::ostream& progress, std::string& error);
    bool Exists() const { return m_file.IsOpen(); }
    // The project's bytes when it was locked; empty when there was none.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // The new bytes through a temporary file renamed over the project (which
    // keeps its permissions); a project that must not exist is only created.
    bool Save(const std::vector<std::uint8_t>& bytes, std::string& error);
    // The path as given, for messages.
    const std::string& Path() const { return m_path; }

private:
    bool LockExisting(std::ostream& progress, std::string& error);

    std::string m_path;
    std::string m_target;  // links followed
    ProjectPresence m_presence = ProjectPresence::kMayExist;
    FileToRead m_file;  // holds the lock while open
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace tunedock::host
