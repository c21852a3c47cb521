// tunedock show PROJECT: every stored setting and the playlist, one per line.
#include <cstdio>
#include <ostream>

#include "core/track_line.h"
#include "host/commands/commands.h"
#include "host/session.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

std::string Text(const std::u16string& value) { return "\"" + ToUtf8(value) + "\""; }
std::string Number(std::int32_t value) { return std::to_string(value); }
std::string Pixels(std::int32_t value) { return std::to_string(value) + " px"; }
std::string Color(COLORREF value) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(value), GetGValue(value), GetBValue(value));
    return text;
}

struct SettingRow {
    const char* label;
    std::string (*format)(const CArdvaneExtension&);
};

// The stored settings in the order the project file holds them.
const SettingRow kSettings[] = {
    {"id", [](const CArdvaneExtension& p) { return Number(p.m_nId); }},
    {"font name", [](const CArdvaneExtension& p) { return Text(p.m_strFontName); }},
    {"font size", [](const CArdvaneExtension& p) { return Number(p.m_nFontSize) + " pt"; }},
    {"shell background", [](const CArdvaneExtension& p) { return Color(p.m_crShellBg); }},
    {"main text", [](const CArdvaneExtension& p) { return Color(p.m_crText); }},
    {"panel background", [](const CArdvaneExtension& p) { return Color(p.m_crPanelBg); }},
    {"secondary text", [](const CArdvaneExtension& p) { return Color(p.m_crMuted); }},
    {"reserved", [](const CArdvaneExtension& p) { return Number(p.m_nReserved); }},
    {"border radius", [](const CArdvaneExtension& p) { return Pixels(p.m_nBorderRadius); }},
    {"opacity", [](const CArdvaneExtension& p) { return Number(p.m_nOpacity) + " of 255"; }},
    {"cover size", [](const CArdvaneExtension& p) { return Pixels(p.m_nCoverSize); }},
    {"icon size", [](const CArdvaneExtension& p) { return Pixels(p.m_nIconSize); }},
    {"button radius", [](const CArdvaneExtension& p) { return Pixels(p.m_nButtonRadius); }},
    {"padding horizontal", [](const CArdvaneExtension& p) { return Pixels(p.m_nPaddingH); }},
    {"padding vertical", [](const CArdvaneExtension& p) { return Pixels(p.m_nPaddingV); }},
    {"range track", [](const CArdvaneExtension& p) { return Color(p.m_crTrack); }},
    {"primary accent", [](const CArdvaneExtension& p) { return Color(p.m_crAccent); }},
    {"secondary accent", [](const CArdvaneExtension& p) { return Color(p.m_crAccent2); }},
    {"icon font", [](const CArdvaneExtension& p) { return Text(p.m_strIconFont); }},
    {"play icon", [](const CArdvaneExtension& p) { return Text(p.m_strPlayIcon); }},
    {"pause icon", [](const CArdvaneExtension& p) { return Text(p.m_strPauseIcon); }},
    {"previous icon", [](const CArdvaneExtension& p) { return Text(p.m_strPrevIcon); }},
    {"next icon", [](const CArdvaneExtension& p) { return Text(p.m_strNextIcon); }},
    {"playlist label", [](const CArdvaneExtension& p) { return Text(p.m_strPlaylistLabel); }},
    {"search label", [](const CArdvaneExtension& p) { return Text(p.m_strSearchLabel); }},
    {"show playlist label", [](const CArdvaneExtension& p) { return Text(p.m_strShowPlaylistLabel); }},
    {"hide playlist label", [](const CArdvaneExtension& p) { return Text(p.m_strHidePlaylistLabel); }},
    {"shuffle label", [](const CArdvaneExtension& p) { return Text(p.m_strShuffleLabel); }},
    {"loop label", [](const CArdvaneExtension& p) { return Text(p.m_strLoopLabel); }},
    {"shadow color", [](const CArdvaneExtension& p) { return Color(p.m_crShadow); }},
    {"shadow offset x", [](const CArdvaneExtension& p) { return Pixels(p.m_nShadowOffsetX); }},
    {"shadow offset y", [](const CArdvaneExtension& p) { return Pixels(p.m_nShadowOffsetY); }},
    {"shadow blur", [](const CArdvaneExtension& p) { return Pixels(p.m_nShadowBlur); }},
    {"shadow opacity", [](const CArdvaneExtension& p) { return Number(p.m_nShadowOpacity) + " of 255"; }},
};

const char* const kTrackFieldLabels[kTrackFieldCount] = {"audio", "title", "artist", "cover", "genre"};

void ShowPlaylist(std::ostream& out, const StringArray& tracks) {
    out << "playlist: " << tracks.size() << (tracks.size() == 1 ? " track\n" : " tracks\n");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        out << "  track " << i + 1 << ":\n";
        TrackFields fields = SplitTrackLine(tracks[i]);
        for (int field = 0; field < kTrackFieldCount; ++field)
            out << "    " << kTrackFieldLabels[field] << ": " << ToUtf8(fields[static_cast<std::size_t>(field)])
                << "\n";
    }
}

void ShowBreakpoints(std::ostream& out, const StringMap& records) {
    out << "breakpoints (font size|padding h|padding v|icon size|cover size):\n";
    for (const auto& [key, record] : records) out << "  " << ToUtf8(key) << ": " << ToUtf8(record) << "\n";
}

}  // namespace

int RunShow(CommandContext& context, const Command& command) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(context.args, options, error)) return UsageError(context, command, error);
    if (context.args.size() != 1) return UsageError(context, command, "expects one project file");
    Session session;
    if (!OpenSession(context, context.args[0], options, session)) return kExitFailure;
    const CArdvaneExtension& player = *session.player;
    for (const SettingRow& row : kSettings) context.out << row.label << ": " << row.format(player) << "\n";
    ShowPlaylist(context.out, player.m_arrTracks);
    context.out << "display mode: " << player.m_nDisplayMode << "\n";
    ShowBreakpoints(context.out, player.m_mapBreakpoints);
    return kExitOk;
}

}  // namespace tunedock::host
