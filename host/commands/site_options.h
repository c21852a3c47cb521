// The options that publish and demo share: element id, breakpoints, title, quiet.
#pragma once

#include <string>
#include <vector>

#include "host/site/site_publisher.h"

namespace tunedock::host {

// Moves the recognised options from args into options; false and a message
// for a bad value.
bool ParseSiteOptions(std::vector<std::string>& args, SiteOptions& options, std::string& error);

}  // namespace tunedock::host
