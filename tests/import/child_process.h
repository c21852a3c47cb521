// Work run in a forked child: without the rights to read what permissions
// forbid (the tests run as root, and root reads everything), or to measure
// the child's own peak memory.
#pragma once

#include <functional>
#include <string>

namespace tunedock::testing {

// The user "nobody", whom the child becomes when the tests run as root.
constexpr unsigned kUnprivilegedId = 65534;

enum class ChildRights { kSame, kUnprivileged };

struct ChildResult {
    std::string text;  // what work returned, or why the child failed
    long peakKilobytes = 0;
};

ChildResult RunInChild(const std::function<std::string()>& work, ChildRights rights = ChildRights::kSame);

inline std::string RunUnprivileged(const std::function<std::string()>& work) {
    return RunInChild(work, ChildRights::kUnprivileged).text;
}

// Lets everyone into the folder and what it holds, so the child can reach it.
void OpenToEveryone(const std::string& folder);

}  // namespace tunedock::testing
