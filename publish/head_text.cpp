// The page head's part of a player: the script tag for the player script and
// the start-up call that wires the player to its markup once the page is read.
#include <tunedock/extension.h>

#include "core/sub_folders.h"
#include "core/text_lines.h"
#include "publish/player_publish.h"
#include "publish/player_script.h"

std::u16string tunedock::publish::HeadText(CArdvaneExtension& player) {
    std::u16string subFolder = tunedock::core::PlayerSubFolder(player, tunedock::kScriptRuleProbe);
    if (!subFolder.empty()) subFolder += u'/';  // an address, not a path
    std::u16string head;
    tunedock::AppendLine(
        head, 0,
        {u"<script type=\"text/javascript\" src=\"", subFolder, tunedock::kPlayerScriptFileName, u"\"></script>"});
    tunedock::AppendLine(head, 0, {u"<script type=\"text/javascript\">"});
    tunedock::AppendLine(head, 0, {u"document.addEventListener('DOMContentLoaded', function(event)"});
    tunedock::AppendLine(head, 0, {u"{"});
    tunedock::AppendLine(head, 3, {u"tunedock('#$ID$');"});
    tunedock::AppendLine(head, 0, {u"});"});
    tunedock::AppendLine(head, 0, {u"</script>"});
    return head;
}
