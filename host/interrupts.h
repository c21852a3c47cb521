// Ctrl-C (SIGINT), SIGTERM and SIGHUP are taken by a thread of their own, so
// that the work they interrupt is cleaned up with ordinary code (walking and
// removing folders, which a signal handler may not do) before the process
// ends by the signal, as it would have without them.
#pragma once

#include <functional>

namespace tunedock::host {

// Blocks the three signals in the calling thread and every thread it starts
// later, and starts the thread that waits for them. Call it first in main.
void WatchInterrupts();

// Work that an interrupt must not leave half done (temporary files to
// remove), for as long as the object lives. On an interrupt every cleanup
// runs, the latest first, and then the process ends by the signal.
class OnInterrupt {
public:
    explicit OnInterrupt(std::function<void()> cleanUp);
    ~OnInterrupt();
    OnInterrupt(const OnInterrupt&) = delete;
    OnInterrupt& operator=(const OnInterrupt&) = delete;

private:
    long m_id;
};

// While the object lives an interrupt calls stop instead of ending the
// process (a server that ends its run and returns).
class StopOnInterrupt {
public:
    explicit StopOnInterrupt(std::function<void()> stop);
    ~StopOnInterrupt();
    StopOnInterrupt(const StopOnInterrupt&) = delete;
    StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;

private:
    long m_id;
};

}  // namespace tunedock::host
