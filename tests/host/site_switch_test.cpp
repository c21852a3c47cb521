// A publish that the disk fails, or that is killed, at any one of its own
// writing calls leaves the site whole: the old version or the new one. The
// publish runs in a child process whose file system is the faulty one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/site/site_publisher.h"
#include "platform/faulty_file_system.h"
#include "tests/host/host_process.h"
#include "tests/support/files.h"

namespace tunedock::host {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink())
            files[entry.path().lexically_relative(folder).string()] = testing::ReadFileBytes(entry.path());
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

// The real disk on a file system that cannot exchange two folders.
class NoExchange : public PassThroughFileSystem {
public:
    int Rename(const std::string& from, const std::string& to, unsigned flags) const override {
        if ((flags & RENAME_EXCHANGE) == 0) return PassThroughFileSystem::Rename(from, to, flags);
        errno = EINVAL;
        return -1;
    }
};

struct ChildRun {
    int status = 0;  // as waitpid gives it
    long calls = 0;  // writing calls the publish made, when it was not killed
};

// Publishes in a child process through a file system with the fault plan
// (over `under`, the real disk unless told).
ChildRun PublishInChild(const std::string& project, const std::string& site, const FaultPlan& plan,
                        const FileSystem& under = TheRealDisk(), std::string* progressSeen = nullptr) {
    int counted[2];
    EXPECT_EQ(pipe(counted), 0);
    pid_t child = fork();
    if (child == 0) {
        close(counted[0]);
        FaultyFileSystem faulty(under, plan);
        FileSystemInPlace inPlace(faulty);
        std::string error;
        std::unique_ptr<Module> module = Module::Load(TUNEDOCK_MODULE_PATH, error);
        SiteOptions options;
        options.siteFolder = site;
        options.quiet = true;
        std::ostringstream progress;
        SiteReport report;
        bool published = module && PublishSite(*module, project, options, progress, report, error);
        long calls = faulty.Calls();
        std::string told = progress.str();
        bool written = write(counted[1], &calls, sizeof calls) == sizeof calls &&
                       write(counted[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        _exit(published && written ? 0 : 1);
    }
    close(counted[1]);
    ChildRun run;
    if (read(counted[0], &run.calls, sizeof run.calls) != sizeof run.calls) run.calls = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(counted[0], buffer, sizeof buffer)) > 0;)
        if (progressSeen) progressSeen->append(buffer, static_cast<std::size_t>(got));
    close(counted[0]);
    waitpid(child, &run.status, 0);
    return run;
}

bool Succeeded(const ChildRun& run) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0; }

class SiteSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        m_site = m_folder / "site";
        m_old = Project("old", 'o');
        m_new = Project("new", 'n');
        ASSERT_TRUE(Succeeded(PublishInChild(m_new, m_site, {})));
        m_newVersion = Snapshot(m_site);
        ASSERT_TRUE(Succeeded(PublishInChild(m_old, m_site, {})));
        std::ofstream(m_site / "about.html") << "the designer's own page";
        m_oldVersion = Snapshot(m_site);
        m_newVersion["about.html"] = m_oldVersion["about.html"];
    }
    std::string Project(const std::string& name, char fill) {
        std::vector<std::string> args = {"new", m_folder / (name + ".tunedock"), "--no-tracks"};
        for (int i = 0; i < 3; ++i) {
            std::string audio = m_folder / (name + "/song" + std::to_string(i) + ".wav");
            fs::create_directories(fs::path(audio).parent_path());
            std::ofstream(audio) << std::string(1000 + static_cast<std::size_t>(i), fill);
            args.insert(args.end(), {"--track", audio + "|Song|||"});
        }
        EXPECT_EQ(testing::Host(args).exitCode, 0);
        return m_folder / (name + ".tunedock");
    }

    testing::TemporaryFolder m_folder;
    fs::path m_site;
    std::string m_old;
    std::string m_new;
    std::map<std::string, std::string> m_oldVersion;
    std::map<std::string, std::string> m_newVersion;
};

TEST_F(SiteSwitch, AFaultAtAnyCallLeavesTheOldSiteOrTheNewOneWhole) {
    // Counted as a plan that kills counts them: removals too.
    const long calls = PublishInChild(m_new, m_site, {0, std::errc::io_error, false, true}).calls;
    ASSERT_GT(calls, 10);
    ASSERT_TRUE(Succeeded(PublishInChild(m_old, m_site, {})));
    struct Fault {
        const char* what;
        FaultPlan plan;
    };
    for (long nth = 1; nth <= calls + 5; ++nth) {
        const Fault faults[] = {
            {"killed", {nth, std::errc::io_error, false, true}},
            {"an I/O error", {nth, std::errc::io_error, false, false}},
            {"a full disk", {nth, std::errc::no_space_on_device, true, false}},
        };
        for (const Fault& fault : faults) {
            const std::string when = std::string(fault.what) + " at call " + std::to_string(nth);
            ChildRun run = PublishInChild(m_new, m_site, fault.plan);
            auto now = Snapshot(m_site);
            bool whole = now == m_oldVersion || now == m_newVersion;
            EXPECT_TRUE(whole) << when;
            if (Succeeded(run)) {
                EXPECT_EQ(now, m_newVersion) << when << ": told as published";
            }
            if (fault.plan.kill) {
                EXPECT_EQ(WIFSIGNALED(run.status), nth <= calls) << when;
            } else {
                EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{}) << when;
            }
            // The next publish puts the old version back and clears what a killed one left.
            ASSERT_TRUE(Succeeded(PublishInChild(m_old, m_site, {}))) << when;
            EXPECT_EQ(Snapshot(m_site), m_oldVersion) << when;
            EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{}) << when;
            if (!whole) return;
        }
    }
}

// Where folders cannot be exchanged the new files take the old ones' places
// one by one, the page last, and the publish says so.
TEST_F(SiteSwitch, AFileSystemThatCannotExchangeGetsTheNewFilesOneByOne) {
    NoExchange noExchange;
    std::string told;
    ASSERT_TRUE(Succeeded(PublishInChild(m_new, m_site, {}, noExchange, &told))) << told;
    EXPECT_NE(told.find("cannot exchange folders; the new files replace the old ones one by one, the page last"),
              std::string::npos)
        << told;
    EXPECT_EQ(Snapshot(m_site), m_newVersion);
    EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{});
}

}  // namespace
}  // namespace tunedock::host
