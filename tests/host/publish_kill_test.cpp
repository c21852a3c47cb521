// kill -9 at twenty moments of a 2,000-track publish: every time the site is
// the old version or the new one, whole, and the next publish clears what the
// killed one left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "tests/host/host_process.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using tunedock::testing::Host;
using tunedock::testing::RunningHost;

constexpr int kTracks = 2000;
constexpr int kKills = 20;

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = tunedock::testing::ReadFileBytes(entry.path());
    return files;
}

std::vector<std::string> Leftovers(const fs::path& site) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(site.parent_path()))
        if (entry.path().filename().string().rfind(".td-", 0) == 0) found.push_back(entry.path());
    for (const auto& entry : fs::recursive_directory_iterator(site))
        if (entry.path().filename().string().rfind(".td-", 0) == 0) found.push_back(entry.path());
    return found;
}

// A project of kTracks files of its own, the same names as the other's, other bytes.
std::string Project(const tunedock::testing::TemporaryFolder& folder, const std::string& name) {
    std::vector<std::string> args = {"new", folder / (name + ".tunedock"), "--no-tracks"};
    fs::create_directories(folder / name);
    for (int i = 0; i < kTracks; ++i) {
        std::string audio = folder / (name + "/song" + std::to_string(i) + ".wav");
        std::ofstream(audio) << name << std::string(4096, static_cast<char>('a' + i % 26));
        args.insert(args.end(), {"--track", audio + "|Song " + std::to_string(i) + "|||"});
    }
    EXPECT_EQ(Host(args).exitCode, 0);
    return folder / (name + ".tunedock");
}

TEST(PublishKill, AKilledPublishLeavesOneWholeSite) {
    tunedock::testing::TemporaryFolder folder;
    const fs::path site = folder / "site";
    const std::string projects[] = {Project(folder, "old"), Project(folder, "new")};
    std::map<std::string, std::string> versions[2];
    auto start = std::chrono::steady_clock::now();
    for (int i : {1, 0}) {
        start = std::chrono::steady_clock::now();
        ASSERT_EQ(Host({"publish", projects[i], site, "--quiet"}).exitCode, 0);
        versions[i] = Snapshot(site);
    }
    // How long a whole publish takes; shortened whenever one ends before its
    // kill, as a machine's load changes.
    auto whole = std::chrono::steady_clock::now() - start;

    int killedBeforeTheEnd = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        // From the old version to the new one and back, killed a little later each time.
        const int to = kill % 2;
        RunningHost run({"publish", projects[to], site, "--quiet"});
        std::this_thread::sleep_for(whole * kill / (kKills + 1));
        run.Signal(SIGKILL);
        int status = run.Wait();
        if (WIFSIGNALED(status))
            ++killedBeforeTheEnd;
        else
            whole = whole * 3 / 4;
        auto now = Snapshot(site);
        const bool old = now == versions[1 - to];
        if (!old && now != versions[to]) {
            std::size_t fromOld = 0;
            for (const auto& [name, bytes] : now)
                fromOld += versions[1 - to].count(name) && versions[1 - to].at(name) == bytes;
            ADD_FAILURE() << "killed at moment " << kill << ": a mix of both versions, " << fromOld << " of "
                          << now.size() << " files from the old one";
        }
        if (!old) continue;
        // Back to the version the next round starts from, leftovers cleared.
        ASSERT_EQ(Host({"publish", projects[to], site, "--quiet"}).exitCode, 0);
        EXPECT_EQ(Snapshot(site), versions[to]);
        EXPECT_EQ(Leftovers(site), std::vector<std::string>{}) << "after moment " << kill;
    }
    ASSERT_EQ(Host({"publish", projects[0], site, "--quiet"}).exitCode, 0);
    EXPECT_EQ(Leftovers(site), std::vector<std::string>{});
    RecordProperty("killed_before_the_end", killedBeforeTheEnd);
    EXPECT_GE(killedBeforeTheEnd, kKills / 2) << "most kills come while the publish runs";
}

}  // namespace
