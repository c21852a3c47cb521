// Project files: exactly the bytes that a player's Serialize stores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tunedock/extension.h>

namespace tunedock::host {

// False and a message naming the file and the trouble.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Loads the player's settings from the project file. A file cut short names
// the byte at which its data ends; bytes after the settings are an error too.
bool LoadProject(CArdvaneExtension& player, const std::string& path, std::string& error);

// The bytes that the player's Serialize stores: a project file's content.
std::vector<std::uint8_t> StoredBytes(CArdvaneExtension& player);

// Stores the player into the project file through a temporary file renamed
// over the old one, so a failed save leaves the old project whole.
bool SaveProject(CArdvaneExtension& player, const std::string& path, std::string& error);

// Writes bytes atomically (temporary file in the same folder, then rename).
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace tunedock::host
