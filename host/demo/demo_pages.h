// The demo site's three pages, each with the player: a home page, a page
// about the music long enough to scroll, and a page of links of every kind a
// visitor follows (to another site, a download, a new tab, back home).
#pragma once

#include <vector>

#include "host/site/page_assembly.h"

namespace tunedock::host {

// The pages under the default element id, linked by relative addresses.
std::vector<PageOptions> DemoPages();

}  // namespace tunedock::host
