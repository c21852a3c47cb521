// Keeps clients that hold connections without asking for anything from
// taking the server away: a request's head must arrive whole within a
// deadline (a byte now and then does not hold a connection open), and when
// the server is full the connections that have sent the least make room for
// new ones. Connections are cut with shutdown(), so the server's own loop
// sees them end and closes them as it closes any other.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace tunedock::host {

class ConnectionGuard {
public:
    using Clock = std::chrono::steady_clock;

    // capacity: the connections held before the least-sent make room.
    ConnectionGuard(Clock::duration headDeadline, std::size_t capacity);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // From the server's notifications; `key` names the connection.
    void Opened(const void* key, int fd);
    void Closed(const void* key);
    // A request's head arrived; its answer is being made and sent.
    void HeadArrived(const void* key);
    // The answer went out; the next request's head is awaited from now.
    void AnswerSent(const void* key);
    // Before a new connection is taken: makes room when the server is full.
    void MakeRoom();

private:
    struct Held {
        int fd;
        Clock::time_point opened;
        Clock::time_point waitingSince;  // for a request's head
        bool answering = false;
        bool cut = false;
    };

    void CutLateHeads();
    void Cut(Held& held);

    const Clock::duration m_headDeadline;
    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::unordered_map<const void*, Held> m_held;
    std::size_t m_live = 0;  // held and not cut
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_sweeper;
};

}  // namespace tunedock::host
