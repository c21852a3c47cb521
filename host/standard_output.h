// Standard output through a buffer of our own that keeps the reason of the
// first write that failed, so that "cannot write to standard output" can say
// why (a full disk), as coreutils do, however many writes came after it.
#pragma once

#include <streambuf>
#include <vector>

namespace tunedock::host {

class StandardOutput : public std::streambuf {
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // The errno of the first write that failed; 0 while every one went out.
    int Failure() const { return m_failure; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    std::vector<char> m_buffer;
    int m_failure = 0;
};

}  // namespace tunedock::host
