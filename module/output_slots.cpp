// The page-text slots of the player, answered by the output subsystem.
#include <tunedock/extension.h>

#include "module/markup_listening.h"
#include "output/player_output.h"

std::u16string CArdvaneExtension::GetHtml(const char16_t* /*text*/) {
    return tunedock::output::PlayerMarkup(*this, tunedock::MarkupListening(*this));
}

std::u16string CArdvaneExtension::GetCSS() { return tunedock::output::PlayerStylesheet(*this); }

std::u16string CArdvaneExtension::GetBreakPointCSS(int /*first*/, int /*second*/, int width, int /*fourth*/) {
    return tunedock::output::BreakpointStylesheet(*this, width);
}
