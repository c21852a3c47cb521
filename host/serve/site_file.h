// Opening the file a request names, never one outside the site folder.
#pragma once

#include <cstdint>
#include <string>

#include "host/serve/request_path.h"

namespace tunedock::host {

struct SiteFile {
    int status = 200;  // 200 with an open file; 301 (a folder named without its slash), 403 or 404 without
    int fd = -1;       // the caller's to close
    std::uint64_t size = 0;
    std::string name;  // the name whose extension gives the media type
};

// root is the site folder's canonical path. Links are followed, but the file
// they end at must lie inside root; a folder serves its index.html; only
// regular files are opened, and without blocking (a FIFO gets 403).
SiteFile OpenSiteFile(const std::string& root, const RequestPath& path);

}  // namespace tunedock::host
