#include "host/interrupts.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace tunedock::host {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

struct Registered {
    long id;
    bool stops;  // stops the work instead of cleaning up before the end
    std::function<void()> run;
};

// Lives to the very end of the process: the watching thread may still use it
// while static objects are destroyed.
struct Watch {
    std::mutex mutex;
    std::vector<Registered> registered;
    long nextId = 1;
};

Watch& TheWatch() {
    static Watch* watch = new Watch;
    return *watch;
}

// A signal the process was started with ignored (a shell's background job)
// stays ignored.
sigset_t InterruptSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kInterrupts) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaddset(&set, signal);
    }
    return set;
}

// Ends the process by the signal, as its default action would have.
[[noreturn]] void EndBy(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void Answer(int signal) {
    Watch& watch = TheWatch();
    std::lock_guard lock(watch.mutex);
    bool stopped = false;
    for (const Registered& entry : watch.registered) {
        if (!entry.stops) continue;
        entry.run();
        stopped = true;
    }
    if (stopped) return;
    for (auto entry = watch.registered.rbegin(); entry != watch.registered.rend(); ++entry) entry->run();
    EndBy(signal);
}

long Register(bool stops, std::function<void()> run) {
    Watch& watch = TheWatch();
    std::lock_guard lock(watch.mutex);
    long id = watch.nextId++;
    watch.registered.push_back({id, stops, std::move(run)});
    return id;
}

// Waits while a cleanup that uses what the caller is about to free is running.
void Unregister(long id) {
    Watch& watch = TheWatch();
    std::lock_guard lock(watch.mutex);
    std::erase_if(watch.registered, [id](const Registered& entry) { return entry.id == id; });
}

}  // namespace

void WatchInterrupts() {
    sigset_t set = InterruptSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) == 0) Answer(signal);
        }
    }).detach();
}

OnInterrupt::OnInterrupt(std::function<void()> cleanUp) : m_id(Register(false, std::move(cleanUp))) {}
OnInterrupt::~OnInterrupt() { Unregister(m_id); }

StopOnInterrupt::StopOnInterrupt(std::function<void()> stop) : m_id(Register(true, std::move(stop))) {}
StopOnInterrupt::~StopOnInterrupt() { Unregister(m_id); }

}  // namespace tunedock::host
