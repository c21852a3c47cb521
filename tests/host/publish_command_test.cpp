// tunedock publish: a whole site whose every address names a file it wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/host/host_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;

// The stream is a temporary and is closed at the end of its statement, so the bytes are in the
// file before a host process reads it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every data-url and data-cover of the page, in order.
std::vector<std::string> MediaAddresses(const std::string& page) {
    std::vector<std::string> addresses;
    // The raw string needs a delimiter of its own because the pattern contains a bracket followed
    // by a quote. The first group does not capture, so group 1 is the address. Tracks without a
    // cover have an empty one, which is left out.
    std::regex attribute(R"re(data-(?:url|cover)="([^"]*)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), attribute); it != std::sregex_iterator(); ++it)
        if (!(*it)[1].str().empty()) addresses.push_back((*it)[1].str());
    return addresses;
}

// Standard error without the lines about files that are not really audio
// (the fixtures' media are a few bytes each): they are not what these tests check.
std::string WithoutAnalysisWarnings(const std::string& err) {
    // Removes whole lines with their line ends, such as one that starts with "warning: [1/4]
    // cannot analyse". Tests can then compare the rest of standard error exactly.
    return std::regex_replace(err, std::regex("warning: \\[[0-9/]+\\] cannot analyse [^\n]*\n"), "");
}

class PublishCommand : public ::testing::Test {
protected:
    // Each file has bytes of its own, so a copy can be traced to its source. src/other/a.wav
    // shares its name with the first track, which the test about clashing names needs.
    void SetUp() override {
        WriteFile(m_folder / "src/music/a.wav", "RIFF-a");
        WriteFile(m_folder / "src/music/b.mp3", "ID3-b");
        WriteFile(m_folder / "src/art/a.png", "PNG-a");
        WriteFile(m_folder / "src/other/a.wav", "RIFF-other");
        m_site = m_folder / "site";
        // The three tracks cover the cases of an address: a local file with a cover, one without,
        // and a web address that is kept and not copied. The fields are path, title, artist, cover
        // and genre.
        m_project = MakeProject("player.tunedock",
                                {m_folder / "src/music/a.wav|Alpha|Ann|" + (m_folder / "src/art/a.png") + "|Jazz",
                                 m_folder / "src/music/b.mp3|Beta|Bob||", "https://example.com/c.mp3|Gamma|Web||"});
    }
    // Returns the project's path. EXPECT is used because a function with a result cannot use
    // ASSERT. Without tracks the command line has no --track, and the project would get the
    // default playlist.
    std::string MakeProject(const std::string& name, const std::vector<std::string>& tracks) {
        std::vector<std::string> args = {"new", "--force", m_folder / name};
        for (const std::string& track : tracks) args.insert(args.end(), {"--track", track});
        EXPECT_EQ(Host(args).exitCode, 0);
        return m_folder / name;
    }
    // Each local address of the page names a copy of its source under base.
    void ExpectAddressesNameCopies(const std::string& page, const fs::path& base, const std::string& prefix) {
        // prefix is what the page writes before a file and base is the folder on disk, since the
        // two can differ. Addresses are expected in page order, each track's audio before its
        // cover. A failed ASSERT here leaves this method, not the calling test.
        std::vector<std::string> local;
        for (const std::string& address : MediaAddresses(page))
            if (address.rfind("https:", 0) != 0) local.push_back(address);
        ASSERT_EQ(local,
                  (std::vector<std::string>{prefix + "media/a.wav", prefix + "images/a.png", prefix + "media/b.mp3"}));
        // The keys are paths below base, without the prefix: with the base site/assets, the first
        // file is read from site/assets/media/a.wav.
        const std::map<std::string, std::string> content = {
            {"media/a.wav", "RIFF-a"}, {"images/a.png", "PNG-a"}, {"media/b.mp3", "ID3-b"}};
        for (const auto& [file, bytes] : content) EXPECT_EQ(ReadFileBytes(base / file), bytes) << file;
    }

    TemporaryFolder m_folder;
    std::string m_site;
    std::string m_project;
};

TEST_F(PublishCommand, WritesThePageTheScriptAndEveryAddressedFile) {
    // The breakpoints are given narrowest first, and the page is expected to have 768 before 480.
    ProcessResult published =
        Host({"publish", m_project, m_site, "--element-id", "radio", "--breakpoints", "480,768", "--title", "Radio"});
    ASSERT_EQ(published.exitCode, 0) << published.err;
    std::string page = ReadFileBytes(fs::path(m_site) / "index.html");
    EXPECT_THAT(page, Not(HasSubstr("$ID$")));
    EXPECT_THAT(page, HasSubstr("tunedock('#radio');"));
    EXPECT_THAT(page, HasSubstr("<script type=\"text/javascript\" src=\"js/tunedock.min.js\"></script>"));
    EXPECT_THAT(page, HasSubstr("<title>Radio</title>"));
    EXPECT_LT(page.find("@media (max-width: 768px) {\r\n#radio\r\n{"), page.find("@media (max-width: 480px) {"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(m_site) / "js/tunedock.min.js"));
    ExpectAddressesNameCopies(page, m_site, "");
    EXPECT_THAT(page, HasSubstr("data-url=\"https://example.com/c.mp3\""));
    // The five files are two audio files, one cover, the script and the page. The progress lines
    // count to 4 because the page is not among them; the web address adds nothing to either
    // number.
    EXPECT_THAT(published.out, HasSubstr("Published 5 files"));
    EXPECT_THAT(published.out, HasSubstr(fs::path(m_site) / "index.html"));
    EXPECT_THAT(published.err, HasSubstr("[1/4] media/a.wav  6 bytes\n[2/4] images/a.png  5 bytes\n"
                                         "[3/4] media/b.mp3  5 bytes\n[4/4] js/tunedock.min.js  "));
}

TEST_F(PublishCommand, MediaUnderARootFolderKeepTheirAddresses) {
    // The root lies inside the site, so the page's addresses are relative to the page:
    // assets/media/a.wav.
    ProcessResult published = Host({"publish", m_project, m_site, "--root", m_site + "/assets", "--quiet"});
    ASSERT_EQ(published.exitCode, 0) << published.err;
    EXPECT_EQ(WithoutAnalysisWarnings(published.err), "") << "quiet";
    ExpectAddressesNameCopies(ReadFileBytes(fs::path(m_site) / "index.html"), fs::path(m_site) / "assets", "assets/");

    // With --shared the files still go below the root, but the page uses the given text in its
    // place: static/media/a.wav on disk is /static/media/a.wav in the page.
    const std::string other = m_folder / "other-site";
    ASSERT_EQ(Host({"publish", m_project, other, "--root", other + "/static", "--shared", "/static/"}).exitCode, 0);
    ExpectAddressesNameCopies(ReadFileBytes(fs::path(other) / "index.html"), fs::path(other) / "static", "/static/");
}

TEST_F(PublishCommand, WarnsWhenTwoFilesWouldShareAName) {
    std::string project =
        MakeProject("clash.tunedock", {m_folder / "src/music/a.wav|One|||", m_folder / "src/other/a.wav|Two|||"});
    ProcessResult published = Host({"publish", project, m_site});
    // A clash is a warning and does not fail the publish.
    ASSERT_EQ(published.exitCode, 0);
    EXPECT_THAT(published.err, HasSubstr("src/music/a.wav and " + (m_folder / "src/other/a.wav") +
                                         " would both be published as media/a.wav"));
}

TEST_F(PublishCommand, ProblemsGiveOneLineAndLeaveNothingBehind) {
    WriteFile(m_folder / "a-file", "x");
    // The first 50 bytes of a good project, so that reading starts well and then runs out of data.
    WriteFile(m_folder / "damaged.tunedock", ReadFileBytes(m_project).substr(0, 50));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Most cases share this folder and none may create it, so a single check in the loop covers
    // them all.
    const std::string site = m_folder / "never";
    // Status 1 is for work that failed: a missing or damaged project, or a file where the site
    // folder should be. Status 2 is for a wrong command line. The two --rule cases would place
    // media outside the site, by going up or by an absolute path.
    const Case cases[] = {
        {{"publish", m_folder / "missing.tunedock", site}, 1, "missing.tunedock: cannot open"},
        {{"publish", m_folder / "damaged.tunedock", site}, 1, "the project is cut short"},
        {{"publish", m_project, m_folder / "a-file"}, 1, "cannot create the site folder"},
        {{"publish", m_project, site, "--breakpoints", "768,wide"}, 2, "--breakpoints needs widths"},
        {{"publish", m_project, site, "--element-id", "9lives"}, 2, "--element-id needs a letter"},
        {{"publish", m_project, site, "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"publish", m_project, site, "--rule", "wav|../../x"}, 2, "--rule 'wav|../../x': the sub-folder must stay"},
        {{"publish", m_project, site, "--rule", "wav|/tmp/x"}, 2, "--rule 'wav|/tmp/x': the sub-folder must stay"},
        {{"publish", m_project}, 2, "expects a project file and a site folder"},
    };
    for (const Case& c : cases) {
        ProcessResult result = Host(c.args);
        EXPECT_EQ(result.exitCode, c.status) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_FALSE(fs::exists(site)) << c.message << ": nothing is written";
    }
}

// What a publish leaves in the site besides the files it means to: nothing.
std::vector<std::string> Leftovers(const fs::path& site) {
    std::vector<std::string> found;
    // Goes through the sub-folders too, since media and images are written there. The names looked
    // for start with ".td-".
    for (const auto& entry : fs::recursive_directory_iterator(site))
        if (entry.path().filename().string().rfind(".td-", 0) == 0) found.push_back(entry.path());
    return found;
}

// Runs the host with its files limited to `bytes` each, as a nearly full
// disk would cut them off (the signal that would end it is ignored).
ProcessResult HostWithFileLimit(std::size_t bytes, std::vector<std::string> args) {
    // An ignored signal stays ignored across exec, so a write beyond the limit returns an error to
    // the host instead of ending it. "sh" fills $0, which leaves "$@" as the host's path and its
    // arguments. Each exec replaces the process, so the status is the host's.
    args.insert(args.begin(),
                {"/bin/sh", "-c", "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(bytes) + " \"$@\"", "sh",
                 TUNEDOCK_HOST_PATH});
    return tunedock::testing::RunProcess(args);
}

TEST_F(PublishCommand, AFileThatCannotBeWrittenFailsThePublishAndKeepsTheOldPage) {
    // A first publish that works gives the old page, which the failing one below has to leave in
    // place.
    ASSERT_EQ(Host({"publish", m_project, m_site, "--quiet"}).exitCode, 0);
    const std::string oldPage = ReadFileBytes(fs::path(m_site) / "index.html");
    // 400000 bytes are twice the limit of 200000 used below, while the other track has 5 bytes and
    // fits.
    WriteFile(m_folder / "src/music/big.wav", std::string(400000, 'w'));
    std::string project =
        MakeProject("big.tunedock", {m_folder / "src/music/big.wav|Big|||", m_folder / "src/music/b.mp3|Beta|Bob||"});

    ProcessResult published = HostWithFileLimit(200000, {"publish", project, m_site, "--title", "New"});
    EXPECT_EQ(published.exitCode, 1);
    EXPECT_THAT(published.err, HasSubstr("tunedock: cannot publish " + (m_folder / "src/music/big.wav") +
                                         " as media/big.wav: File too large\n"));
    EXPECT_THAT(published.err,
                HasSubstr("tunedock: 1 file could not be published; " + m_site + "/index.html was not written\n"));
    EXPECT_THAT(published.err, HasSubstr("media/b.mp3  5 bytes")) << "the other files are still tried";
    // The second publish asked for another title and playlist, so equal bytes prove that the page
    // was not written again. Writing it would have pointed visitors to a file that is not there.
    EXPECT_EQ(ReadFileBytes(fs::path(m_site) / "index.html"), oldPage);
    EXPECT_EQ(ReadFileBytes(fs::path(m_site) / "media/b.mp3"), "ID3-b");
    // The part of big.wav that did fit must not stay behind under a temporary name.
    EXPECT_EQ(Leftovers(m_site), std::vector<std::string>{});
}

TEST_F(PublishCommand, APipeInThePlaylistIsNamedAndNeverWaitedFor) {
    // Nothing ever writes to this pipe, so a host that opened it to read would hang, and the test
    // with it.
    ASSERT_EQ(mkfifo((m_folder / "src/music/pipe.wav").c_str(), 0600), 0);
    std::string project = MakeProject(
        "pipe.tunedock", {m_folder / "src/music/pipe.wav|Pipe|||", m_folder / "src/music/a.wav|Alpha|Ann||"});
    ProcessResult published = Host({"publish", project, m_site, "--quiet"});
    EXPECT_EQ(published.exitCode, 1);
    // The text is compared as a whole: one line for the pipe and one summary, and nothing about
    // a.wav, which could have been published.
    EXPECT_EQ(WithoutAnalysisWarnings(published.err), "tunedock: cannot publish " + (m_folder / "src/music/pipe.wav") +
                                                          " as media/pipe.wav: not a regular file\n"
                                                          "tunedock: 1 file could not be published; " +
                                                          m_site + "/index.html was not written\n");
    // An iterator equal to the end one means an empty folder. The good a.wav is not there either,
    // so files are not put in place one by one as they are copied.
    EXPECT_EQ(fs::directory_iterator(m_site), fs::directory_iterator()) << "a failed publish changes nothing";
}

TEST_F(PublishCommand, TheLongestFileNamesArePublished) {
    // 251 letters and ".wav" make 255 bytes, the longest name common Linux file systems allow. A
    // temporary name made by adding to the file's own would be too long and could not be created.
    const std::string name = std::string(251, 'l') + ".wav";
    WriteFile(m_folder / ("src/music/" + name), "RIFF-long");
    std::string project = MakeProject("long.tunedock", {m_folder / ("src/music/" + name) + "|Long|||"});
    ProcessResult published = Host({"publish", project, m_site, "--quiet"});
    ASSERT_EQ(published.exitCode, 0) << published.err;
    EXPECT_EQ(ReadFileBytes(fs::path(m_site) / ("media/" + name)), "RIFF-long");
    EXPECT_THAT(ReadFileBytes(fs::path(m_site) / "index.html"), HasSubstr("media/" + name));
}

// A small tmpfs of its own, unmounted when the test ends however it ends.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& path) : m_path(path) {
        fs::create_directories(path);
        // mount needs root, so other users are turned away before the call. A failure is not an
        // error here; the test asks Mounted() and skips itself.
        m_mounted = geteuid() == 0 && mount("tmpfs", path.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallFileSystem() {
        // A detached mount leaves the folder tree at once, even if something still uses it, so the
        // temporary folder around it can be removed afterwards.
        if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time when it is destroyed.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_path;
    bool m_mounted = false;
};

TEST_F(PublishCommand, AFullFileSystemFailsThePublishWithoutAPage) {
    // A local object, destroyed when the test body ends and so before the fixture removes m_folder
    // around it.
    SmallFileSystem disk(m_folder / "small");
    if (!disk.Mounted()) GTEST_SKIP() << "needs root and tmpfs to make a small file system";
    std::vector<std::string> tracks;
    for (int i = 0; i < 4; ++i) {
        std::string audio = m_folder / ("src/music/full" + std::to_string(i) + ".wav");
        // Each file fits on the disk of 262144 bytes, but the four need 400000: two fit and a
        // third does not. The space thus runs out in the middle of the work. The sources lie
        // outside the small disk.
        WriteFile(audio, std::string(100000, static_cast<char>('0' + i)));
        tracks.push_back(audio + "|Full " + std::to_string(i) + "|||");
    }
    std::string project = MakeProject("full.tunedock", tracks);
    const std::string site = m_folder / "small/site";
    ProcessResult published = Host({"publish", project, site, "--quiet"});
    EXPECT_EQ(published.exitCode, 1);
    EXPECT_THAT(published.err, HasSubstr(": No space left on device\n"));
    // The number of failed files is left out of the expected text; the summary and the page's path
    // are what is checked.
    EXPECT_THAT(published.err, HasSubstr("could not be published; " + site + "/index.html was not written\n"));
    EXPECT_FALSE(fs::exists(site + "/index.html"));
    // Temporary files have to be removed on a full disk too, where they would keep the space
    // occupied.
    EXPECT_EQ(Leftovers(site), std::vector<std::string>{});
}

}  // namespace
