/*
 * Looks a switch up without adding its key; any stored text but exactly "0" means on.
 */
#include "output/player_options.h"

#include <string_view>

namespace tunedock {

bool RemembersVisitorPlace(const CArdvaneExtension& player) {
    const auto found = player.m_mapBreakpoints.find(u"tunedock.remember");
    return found == player.m_mapBreakpoints.end() || found->second != u"0";
}

}  // namespace tunedock
