// Embedded covers written once into a covers folder, named by a hash of
// their bytes, so tracks that share a picture share one file. Nothing is
// written until Write, and Remove takes back only what Write made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace tunedock::import {

// Pictures larger than this are left out.
constexpr std::size_t kMaxCoverBytes = std::size_t{8} * 1024 * 1024;

// The file name a picture is stored under: 16 hex digits of its hash and the
// extension of its type; empty when the bytes are no image type we know.
std::string CoverFileName(const std::vector<std::uint8_t>& bytes);

class CoverStore {
public:
    // folder: where covers go, ending in "/".
    explicit CoverStore(std::string folder) : m_folder(std::move(folder)) {}

    // The path the picture will have; empty for a picture that is too large
    // or of no known type. A picture already waiting or already on disk is
    // not kept twice.
    std::string Add(std::vector<std::uint8_t> bytes);

    std::size_t PendingCount() const { return m_pending.size(); }

    // Writes the waiting pictures (creating the folder when needed). On
    // failure whatever this call wrote is removed again.
    std::error_code Write();
    // Removes the files (and the folder, if Write made it) that Write wrote.
    void Remove();
    std::size_t WrittenCount() const { return m_written.size(); }

private:
    std::string m_folder;
    std::map<std::string, std::vector<std::uint8_t>> m_pending;  // by file name
    std::vector<std::string> m_written;
    bool m_madeFolder = false;
};

}  // namespace tunedock::import
