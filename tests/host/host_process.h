// The tunedock host run as a user runs it, on a project made by "new".
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace tunedock::testing {

inline ProcessResult Host(std::vector<std::string> args) {
    args.insert(args.begin(), TUNEDOCK_HOST_PATH);
    return RunProcess(args);
}

// A temporary folder holding player.tunedock, a new player's project.
class NewProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_project = m_folder / "player.tunedock";
        ASSERT_EQ(Host({"new", m_project}).exitCode, 0);
    }
    TemporaryFolder m_folder;
    std::string m_project;
};

// The host started in the background, its standard error read as it comes,
// so that a test can act while it runs (send a signal, hold a lock).
class RunningHost {
public:
    explicit RunningHost(std::vector<std::string> args) {
        args.insert(args.begin(), TUNEDOCK_HOST_PATH);
        int errors[2];
        if (pipe(errors) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, errors[0]);
        posix_spawn_file_actions_addclose(&actions, errors[1]);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(errors[1]);
        m_errors = errors[0];
    }
    ~RunningHost() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_errors >= 0) close(m_errors);
    }
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;

    // Reads standard error until it holds text, the host closes it, or seconds pass.
    bool WaitForError(const std::string& text, int seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (m_errorText.find(text) == std::string::npos) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
        }
        return true;
    }
    void Signal(int signal) const { kill(m_pid, signal); }
    // The wait status once the host has ended; its standard error read to the end.
    int Wait() {
        while (ReadSome(-1)) {
        }
        int status = 0;
        if (m_pid > 0) waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_status = status;
        return m_status;
    }
    const std::string& Errors() const { return m_errorText; }

private:
    bool ReadSome(int milliseconds) {
        if (m_errors < 0) return false;
        pollfd readable{m_errors, POLLIN, 0};
        if (poll(&readable, 1, milliseconds) <= 0) return milliseconds < 0 ? false : true;
        char buffer[4096];
        ssize_t got = read(m_errors, buffer, sizeof buffer);
        if (got <= 0) {
            close(m_errors);
            m_errors = -1;
            return false;
        }
        m_errorText.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t m_pid = -1;
    int m_errors = -1;
    int m_status = 0;
    std::string m_errorText;
};

}  // namespace tunedock::testing
