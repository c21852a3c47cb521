/*
 * Holds an exclusive flock on an open descriptor of the folder; closing the descriptor gives the
 * lock up. Lock opens the path, waits if it must, and keeps the descriptor once the locked folder
 * proves to be the one at the path.
 */
#include "host/site/site_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <system_error>

#include "host/terminal_text.h"

namespace tunedock::host {

SiteLock::~SiteLock() { Unlock(); }

void SiteLock::Unlock() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

bool SiteLock::Lock(const std::string& folder, std::ostream& progress, std::string& error) {
    // A flock belongs to its open descriptor, so a second Lock on this object would otherwise wait
    // for its own first one.
    Unlock();
    bool toldWaiting = false;
    for (;;) {
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error =
                folder + ": cannot open the site folder: " + std::error_code(errno, std::generic_category()).message();
            return false;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (!toldWaiting)
                progress << "tunedock: " << ShownOnTerminal(folder)
                         << " is being written by another tunedock run; waiting for it to finish" << std::endl;
            toldWaiting = true;
            while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        struct stat locked {};
        struct stat now {};
        // The folder may have been exchanged during the wait. If device or inode differ, the lock
        // is on the replaced folder and the loop starts again with the new one.
        if (fstat(fd, &locked) == 0 && stat(folder.c_str(), &now) == 0 && locked.st_dev == now.st_dev &&
            locked.st_ino == now.st_ino) {
            m_fd = fd;
            return true;
        }
        close(fd);
    }
}

}  // namespace tunedock::host
