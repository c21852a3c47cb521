// Embedded covers written into a covers folder, named by a hash of their
// bytes, so tracks that share a picture share one file. They are written
// either as they are found, so that one picture at a time is in memory, or
// all at Write, for a caller that keeps them only once its list is kept.
// Remove takes back only what this store wrote.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace tunedock::import {

// Pictures larger than this are left out.
constexpr std::size_t kMaxCoverBytes = std::size_t{8} * 1024 * 1024;

// The file name a picture is stored under: 16 hex digits of its hash and the
// extension of its type; empty when the bytes are no image type we know.
std::string CoverFileName(const std::vector<std::uint8_t>& bytes);

enum class CoverWriting { kAtWrite, kAsFound };

class CoverStore {
public:
    // folder: where covers go, ending in "/".
    explicit CoverStore(std::string folder, CoverWriting writing = CoverWriting::kAtWrite)
        : m_folder(std::move(folder)), m_writing(writing) {}

    // The path the picture has or will have; empty for a picture that is too
    // large or of no known type, and, when written as found, once a write
    // has failed. A picture already waiting or already on disk is not kept twice.
    std::string Add(std::vector<std::uint8_t> bytes);

    std::size_t PendingCount() const { return m_pending.size(); }
    const std::string& Folder() const { return m_folder; }
    // The first write that failed as pictures were found.
    std::error_code Failure() const { return m_failure; }

    // Writes the waiting pictures (creating the folder when needed). On
    // failure, this one or an earlier one as pictures were found, whatever
    // this store wrote is removed again.
    std::error_code Write();
    // Removes the files (and the folder, if this store made it) that it wrote.
    void Remove();
    std::size_t WrittenCount() const { return m_written.size(); }

private:
    std::error_code WriteOne(const std::string& name, const std::vector<std::uint8_t>& bytes);

    std::string m_folder;
    CoverWriting m_writing;
    std::map<std::string, std::vector<std::uint8_t>> m_pending;  // by file name
    std::set<std::string> m_known;                               // written or found on disk
    std::vector<std::string> m_written;
    std::error_code m_failure;
    bool m_madeFolder = false;
};

}  // namespace tunedock::import
