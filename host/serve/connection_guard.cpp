#include "host/serve/connection_guard.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tunedock::host {
namespace {

// A new connection's head may still be on its way; it is not counted among
// those that have sent the least until it had a moment to send it.
constexpr auto kYoungest = std::chrono::milliseconds(500);
constexpr auto kSweepInterval = std::chrono::milliseconds(250);

// Bytes the client has sent on the connection, as the kernel counted them.
std::uint64_t BytesReceived(int fd) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
    return info.tcpi_bytes_received;
}

}  // namespace

ConnectionGuard::ConnectionGuard(Clock::duration headDeadline, std::size_t capacity)
    : m_headDeadline(headDeadline), m_capacity(std::max<std::size_t>(capacity, 1)) {
    m_sweeper = std::thread([this] {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            m_wake.wait_for(lock, kSweepInterval);
            if (!m_stopping) CutLateHeads();
        }
    });
}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_sweeper.join();
}

void ConnectionGuard::Opened(const void* key, int fd) {
    std::lock_guard lock(m_mutex);
    Clock::time_point now = Clock::now();
    m_held[key] = Held{fd, now, now};
    ++m_live;
}

// The server tells of a closed connection before it closes the descriptor,
// so a descriptor held here is never another connection's.
void ConnectionGuard::Closed(const void* key) {
    std::lock_guard lock(m_mutex);
    auto held = m_held.find(key);
    if (held == m_held.end()) return;
    if (!held->second.cut) --m_live;
    m_held.erase(held);
}

void ConnectionGuard::HeadArrived(const void* key) {
    std::lock_guard lock(m_mutex);
    auto held = m_held.find(key);
    if (held != m_held.end()) held->second.answering = true;
}

void ConnectionGuard::AnswerSent(const void* key) {
    std::lock_guard lock(m_mutex);
    auto held = m_held.find(key);
    if (held == m_held.end()) return;
    held->second.answering = false;
    held->second.waitingSince = Clock::now();
}

void ConnectionGuard::MakeRoom() {
    std::lock_guard lock(m_mutex);
    if (m_live < m_capacity) return;
    // Room for a few more at once, so that a crowd does not scan every time.
    const std::size_t wanted = m_live - m_capacity + 1 + m_capacity / 16;
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<std::uint64_t, Held*>> candidates;
    for (auto& [key, held] : m_held)
        if (!held.cut && !held.answering && now - held.opened >= kYoungest)
            candidates.emplace_back(BytesReceived(held.fd), &held);
    const std::size_t count = std::min(wanted, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), candidates.end(),
                      [](const auto& a, const auto& b) {
                          return a.first != b.first ? a.first < b.first : a.second->opened < b.second->opened;
                      });
    for (std::size_t i = 0; i < count; ++i) Cut(*candidates[i].second);
}

void ConnectionGuard::CutLateHeads() {
    const Clock::time_point now = Clock::now();
    for (auto& [key, held] : m_held)
        if (!held.cut && !held.answering && now - held.waitingSince >= m_headDeadline) Cut(held);
}

void ConnectionGuard::Cut(Held& held) {
    shutdown(held.fd, SHUT_RDWR);
    held.cut = true;
    --m_live;
}

}  // namespace tunedock::host
