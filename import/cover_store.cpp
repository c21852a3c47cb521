/*
 * Names each picture by a hash of its bytes and the extension of its detected type, so equal
 * pictures end up as one file. Add answers with the path at once and either writes the picture or
 * queues it for Write, which empties the queue. The first failed write stays in m_failure: from
 * then on Add takes nothing more, and Write undoes this store's files through Remove.
 */
#include "import/cover_store.h"

#include <filesystem>

#include "import/image_type.h"
#include "platform/file_system.h"

namespace tunedock::import {
namespace {

namespace fs = std::filesystem;

// FNV-1a over 64-bit words, then a final mix: a stable name for the same
// bytes on every run and machine, at memory speed for large pictures.
std::uint64_t HashBytes(const std::vector<std::uint8_t>& bytes) {
    constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t hash = 0xCBF29CE484222325ull ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        // Built by shifts, lowest byte first, so the hash does not depend on the machine's byte
        // order. Of 17 bytes, two words are taken here and the last byte by the loop below.
        for (int i = 0; i < 8; ++i)
            word |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < bytes.size(); ++at) hash = (hash ^ bytes[at]) * kPrime;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return hash;
}

std::string Hex(std::uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit back, so small values keep their leading zeros and names have a
    // fixed length.
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

}  // namespace

std::string CoverFileName(const std::vector<std::uint8_t>& bytes) {
    std::string_view extension = ImageExtension(bytes);
    if (extension.empty()) return {};
    return Hex(HashBytes(bytes)) + "." + std::string(extension);
}

std::string CoverStore::Add(std::vector<std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxCoverBytes || m_failure) return {};
    std::string name = CoverFileName(bytes);
    if (name.empty()) return {};
    std::error_code failure;
    if (m_known.count(name) || m_pending.count(name) || fs::exists(m_folder + name, failure)) {
        m_known.insert(name);
        return m_folder + name;
    }
    if (m_writing == CoverWriting::kAtWrite) {
        m_pending.emplace(name, std::move(bytes));
        return m_folder + name;
    }
    m_failure = WriteOne(name, bytes);
    return m_failure ? std::string() : m_folder + name;
}

std::error_code CoverStore::WriteOne(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::error_code failure;
    if (!m_madeFolder && !fs::is_directory(m_folder, failure)) {
        failure = disk::CreateFolder(m_folder);
        if (failure) return failure;
        m_madeFolder = true;
    }
    // Another import may have written the same picture meanwhile; it stays its.
    m_known.insert(name);
    // A file that is already there does not enter m_written, so Remove will not delete it.
    if (fs::exists(m_folder + name, failure)) return {};
    failure = disk::WriteFileAtomically(m_folder + name, bytes);
    if (!failure) m_written.push_back(m_folder + name);
    return failure;
}

std::error_code CoverStore::Write() {
    // Stops at the first failure, and writes nothing when an earlier Add has already failed.
    for (auto pending = m_pending.begin(); !m_failure && pending != m_pending.end(); ++pending)
        m_failure = WriteOne(pending->first, pending->second);
    m_pending.clear();
    if (m_failure) Remove();
    return m_failure;
}

void CoverStore::Remove() {
    std::error_code failure;
    for (const std::string& path : m_written) fs::remove(path, failure);
    m_written.clear();
    m_known.clear();
    if (m_madeFolder) fs::remove(m_folder, failure);  // only when empty
    m_madeFolder = false;
}

}  // namespace tunedock::import
