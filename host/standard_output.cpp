#include "host/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace tunedock::host {

StandardOutput::StandardOutput() : m_buffer(std::size_t{1} << 16) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

StandardOutput::~StandardOutput() { Drain(); }

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

// Bytes that cannot be written are dropped: once output has failed, what
// follows could only make a file that looks whole but is not.
bool StandardOutput::Drain() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0 && m_failure == 0) {
        ssize_t written = write(STDOUT_FILENO, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            m_failure = errno;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_failure == 0;
}

}  // namespace tunedock::host
