// A player's settings in the host's project file: version 100, then the
// settings table's fixed-layout rows in table order, with no tag, length or
// checksum around them. Options kept in the breakpoint map travel inside it.
#include <tunedock/extension.h>

#include "core/player_core.h"
#include "core/stored_layout.h"

namespace {

// The least bytes a stored string can take (a one-byte length of 0), so that
// a hostile count fails before anything is allocated for it.
constexpr std::size_t kMinStringBytes = 1;

// Reads or writes each stored value through the archive.
class ArchiveExchange {
public:
    explicit ArchiveExchange(CArchive& archive) : m_archive(archive) {}

    void Number(std::int32_t& value) {
        if (m_archive.IsStoring())
            m_archive.WriteInt(value);
        else
            value = m_archive.ReadInt();
    }

    void Color(COLORREF& value) {
        if (m_archive.IsStoring())
            m_archive.WriteInt(static_cast<std::int32_t>(value));
        else
            value = static_cast<COLORREF>(m_archive.ReadInt());
    }

    void Text(std::u16string& value) {
        if (m_archive.IsStoring())
            m_archive.WriteString(value);
        else
            value = m_archive.ReadString();
    }

    void Lines(StringArray& lines) {
        if (m_archive.IsStoring()) {
            m_archive.WriteCount(static_cast<std::uint32_t>(lines.size()));
            for (const std::u16string& line : lines) m_archive.WriteString(line);
            return;
        }
        // Entries beyond the old size start empty; each read replaces one entry.
        lines.resize(m_archive.ReadCount(kMinStringBytes));
        for (std::u16string& line : lines) line = m_archive.ReadString();
    }

    // Loading merges: stored keys replace, other entries stay.
    void Records(StringMap& map) {
        if (m_archive.IsStoring()) {
            m_archive.WriteCount(static_cast<std::uint32_t>(map.size()));
            for (const auto& [key, value] : map) {
                m_archive.WriteString(key);
                m_archive.WriteString(value);
            }
            return;
        }
        std::uint32_t count = m_archive.ReadCount(2 * kMinStringBytes);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::u16string key = m_archive.ReadString();
            std::u16string value = m_archive.ReadString();
            map[key] = std::move(value);
        }
    }

private:
    CArchive& m_archive;
};

}  // namespace

void tunedock::core::SerializePlayer(CArdvaneExtension& player, CArchive& archive) {
    // Sized first, so the host's buffer is allocated once and never moves.
    if (archive.IsStoring()) archive.Reserve(StoredSize(player));
    ArchiveExchange exchange(archive);
    VisitStoredLayout(player, exchange);
}
