/*
 * Runs work in a forked child and brings back, through a pipe, the string it returned, along with
 * the child's peak memory. The parent reads to the end of the pipe before it waits, because a
 * child with more text than the pipe holds would otherwise block while the parent waited for it.
 * The child ends with _exit, so it never returns into the test runner, and a status other than 0
 * replaces the text with a message.
 */
#include "tests/import/child_process.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace tunedock::testing {
namespace {

void DropRights() {
    if (::geteuid() != 0) return;
    // The user id goes last: once it is given up, the process may no longer change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0) _exit(3);
}

void WriteAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t got = ::write(descriptor, text.data() + written, text.size() - written);
        if (got <= 0) _exit(4);
        written += static_cast<std::size_t>(got);
    }
}

std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

ChildResult RunInChild(const std::function<std::string()>& work, ChildRights rights) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (rights == ChildRights::kUnprivileged) DropRights();
        WriteAll(pipe[1], work());
        _exit(0);
    }
    ::close(pipe[1]);
    ChildResult result{ReadAll(pipe[0])};
    ::close(pipe[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the child failed with status " + std::to_string(status)};
    // Linux gives ru_maxrss in kilobytes.
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

void OpenToEveryone(const std::string& folder) {
    namespace fs = std::filesystem;
    const auto everyone = fs::perms::all;
    fs::permissions(folder, everyone);
    // The iterator enters a folder only after the loop body has opened it. The top folder is not
    // among the entries, so it is opened first.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) fs::permissions(entry.path(), everyone);
}

}  // namespace tunedock::testing
