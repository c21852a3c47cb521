// The page head's part of a player: the script tag for the player script and
// the start-up call that wires the player to its markup once the page is read.
#include <tunedock/extension.h>

#include "core/sub_folders.h"
#include "core/text_lines.h"
#include "platform/url_path.h"
#include "publish/player_publish.h"
#include "publish/player_script.h"

namespace {

// The script's address as the attribute holds it: the sub-folder percent-encoded,
// and the one character that encoding keeps but markup reads, "&", as its entity.
std::u16string ScriptAddress(std::u16string_view subFolder) {
    std::u16string address;
    for (char16_t c : tunedock::EncodeUrlPath(subFolder)) {
        if (c == u'&')
            address += u"&amp;";
        else
            address += c;
    }
    if (!address.empty()) address += u'/';  // an address, not a path
    return address.append(tunedock::kPlayerScriptFileName);
}

}  // namespace

std::u16string tunedock::publish::HeadText(CArdvaneExtension& player) {
    std::u16string address = ScriptAddress(tunedock::core::PlayerSubFolder(player, tunedock::kScriptRuleProbe));
    std::u16string head;
    tunedock::AppendLine(head, 0, {u"<script type=\"text/javascript\" src=\"", address, u"\"></script>"});
    tunedock::AppendLine(head, 0, {u"<script type=\"text/javascript\">"});
    tunedock::AppendLine(head, 0, {u"document.addEventListener('DOMContentLoaded', function(event)"});
    tunedock::AppendLine(head, 0, {u"{"});
    tunedock::AppendLine(head, 3, {u"tunedock('#$ID$');"});
    tunedock::AppendLine(head, 0, {u"});"});
    tunedock::AppendLine(head, 0, {u"</script>"});
    return head;
}
