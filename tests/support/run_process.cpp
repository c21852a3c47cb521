/*
 * Starts a child process with its three standard streams on pipes, feeds it the input and gathers
 * its output and exit code; also makes and removes temporary folders. RunProcess sets up the pipes
 * and spawns, ReadAll then pumps data until both outputs reach their end, and only after that is
 * the child waited for.
 */
#include "tests/support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace tunedock::testing {
namespace {

void ReadAll(int outFd, int errFd, const std::string& input, int inFd, ProcessResult& result) {
    std::size_t written = 0;
    // With no input the pipe is closed at once, so that a child reading its standard input sees
    // the end. From here on -1 marks a closed descriptor, which poll skips.
    if (input.empty()) close(inFd), inFd = -1;
    while (outFd >= 0 || errFd >= 0) {
        pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
        if (poll(fds, 3, -1) < 0) break;
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            // POLLHUP can come without POLLIN when the child has closed its end; read then returns
            // 0 and the descriptor is closed, which lets the loop finish.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                (i == 0 ? outFd : errFd) = -1;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
        // POLLERR means the child no longer reads. The write then fails, as SIGPIPE is ignored,
        // and the rest of the input is dropped.
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR))) {
            ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n <= 0 || written == input.size()) close(inFd), inFd = -1;
        }
    }
    // Still open when the child closed both outputs before taking all its input.
    if (inFd >= 0) close(inFd);
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
    // A child that stops reading its input must not take the test down.
    std::signal(SIGPIPE, SIG_IGN);
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe(outPipe) || pipe(errPipe) || pipe(inPipe)) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // The child must not keep the original ends: holding inPipe[1] itself, it would never see the
    // end of its input.
    for (int fd : {inPipe[1], outPipe[0], errPipe[0], inPipe[0], outPipe[1], errPipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] has to be a path to the program, and argv must
    // not be empty.
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. If it kept outPipe[1] or errPipe[1], ReadAll would
    // wait for an end of file that never comes.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    ProcessResult result;
    // exitCode keeps its initial -1 here, which tells a failed start from a program that ran.
    if (spawned != 0) {
        close(inPipe[1]), close(outPipe[0]), close(errPipe[0]);
        result.err = "cannot start " + argv[0];
        return result;
    }
    ReadAll(outPipe[0], errPipe[0], input, inPipe[1], result);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gets the shell's convention: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tunedock-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // A test may have taken the owner's rights from the folder, and without them its entries could
    // not be removed. The error code keeps the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace tunedock::testing
