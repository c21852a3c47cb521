// A player's settings in the host's project file: version 100, then 37 values
// in a fixed order, with no tag, length or checksum around them.
#include <tunedock/extension.h>

namespace {

constexpr std::int32_t kFormatVersion = 100;

// The least bytes a stored string can take (a one-byte length of 0), so that
// a hostile count fails before anything is allocated for it.
constexpr std::size_t kMinStringBytes = 1;

void Exchange(CArchive& archive, std::int32_t& value) {
    if (archive.IsStoring())
        archive.WriteInt(value);
    else
        value = archive.ReadInt();
}

void Exchange(CArchive& archive, COLORREF& value) {
    if (archive.IsStoring())
        archive.WriteInt(static_cast<std::int32_t>(value));
    else
        value = static_cast<COLORREF>(archive.ReadInt());
}

void Exchange(CArchive& archive, std::u16string& value) {
    if (archive.IsStoring())
        archive.WriteString(value);
    else
        value = archive.ReadString();
}

void Exchange(CArchive& archive, StringArray& lines) {
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<std::uint32_t>(lines.size()));
        for (const std::u16string& line : lines) archive.WriteString(line);
        return;
    }
    // Entries beyond the old size start empty; each read replaces one entry.
    lines.resize(archive.ReadCount(kMinStringBytes));
    for (std::u16string& line : lines) line = archive.ReadString();
}

// Loading merges: stored keys replace, other entries stay.
void Exchange(CArchive& archive, StringMap& map) {
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<std::uint32_t>(map.size()));
        for (const auto& [key, value] : map) {
            archive.WriteString(key);
            archive.WriteString(value);
        }
        return;
    }
    std::uint32_t count = archive.ReadCount(2 * kMinStringBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::u16string key = archive.ReadString();
        std::u16string value = archive.ReadString();
        map[key] = std::move(value);
    }
}

}  // namespace

void CArdvaneExtension::Serialize(CArchive& archive) {
    // The version is written as 100 and read without being checked.
    std::int32_t version = kFormatVersion;
    Exchange(archive, version);
    Exchange(archive, m_nId);
    Exchange(archive, m_strFontName);
    Exchange(archive, m_nFontSize);
    Exchange(archive, m_crShellBg);
    Exchange(archive, m_crText);
    Exchange(archive, m_crPanelBg);
    Exchange(archive, m_crMuted);
    Exchange(archive, m_nReserved);
    Exchange(archive, m_nBorderRadius);
    Exchange(archive, m_nOpacity);
    Exchange(archive, m_nCoverSize);
    Exchange(archive, m_nIconSize);
    Exchange(archive, m_nButtonRadius);
    Exchange(archive, m_nPaddingH);
    Exchange(archive, m_nPaddingV);
    Exchange(archive, m_crTrack);
    Exchange(archive, m_crAccent);
    Exchange(archive, m_crAccent2);
    Exchange(archive, m_strIconFont);
    Exchange(archive, m_strPlayIcon);
    Exchange(archive, m_strPauseIcon);
    Exchange(archive, m_strPrevIcon);
    Exchange(archive, m_strNextIcon);
    Exchange(archive, m_strPlaylistLabel);
    Exchange(archive, m_strSearchLabel);
    Exchange(archive, m_strShowPlaylistLabel);
    Exchange(archive, m_strHidePlaylistLabel);
    Exchange(archive, m_strShuffleLabel);
    Exchange(archive, m_strLoopLabel);
    Exchange(archive, m_crShadow);
    Exchange(archive, m_nShadowOffsetX);
    Exchange(archive, m_nShadowOffsetY);
    Exchange(archive, m_nShadowBlur);
    Exchange(archive, m_nShadowOpacity);
    Exchange(archive, m_arrTracks);
    Exchange(archive, m_nDisplayMode);
    Exchange(archive, m_mapBreakpoints);
}
