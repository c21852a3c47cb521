// A site folder locked against every other tunedock run that writes into it,
// so that two publishes into one site take turns instead of mixing. The lock
// is on the folder itself; a publish puts a new folder at the path, so a run
// that waited takes the lock again on whatever the path names when it gets it.
#pragma once

#include <iosfwd>
#include <string>

namespace tunedock::host {

class SiteLock {
public:
    SiteLock() = default;
    ~SiteLock();
    SiteLock(const SiteLock&) = delete;
    SiteLock& operator=(const SiteLock&) = delete;

    // Waits, with a line on `progress`, while another run holds the folder.
    // False and a message when the folder cannot be opened.
    bool Lock(const std::string& folder, std::ostream& progress, std::string& error);
    void Unlock();

private:
    int m_fd = -1;
};

}  // namespace tunedock::host
