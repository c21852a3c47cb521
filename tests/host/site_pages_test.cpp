// A site of several pages: each publish --page adds or replaces one page,
// keeps the others, and writes no file again that did not change; the demo
// publishes three linked pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "tests/host/host_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using tunedock::testing::Host;
using tunedock::testing::ProcessResult;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;
using tunedock::testing::WriteFileBytes;

// Publishes pages into one site through the host and reads the files back. SetUp makes a project
// with one song, Publish adds a test's options to the common command, and BodyBeforePlayer and
// TitleOf cut out the parts that differ from page to page. Whether a file was kept or written
// again is told by its inode number, since equal bytes alone cannot show it; a path that cannot be
// looked up gives 0. The demo test uses a site of its own and follows the links between its pages.
ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// What a page's body holds before the player.
std::string BodyBeforePlayer(const std::string& page) {
    // The 8 is the length of "<body>\r\n", so the result starts on the line after the tag and runs
    // up to the player's div. Both markers must be in the page, as find's result is used
    // unchecked.
    std::size_t body = page.find("<body>\r\n") + 8;
    return page.substr(body, page.find("<div id=\"tunedock1\"") - body);
}

std::string TitleOf(const std::string& page) {
    // Skips the 7 characters of "<title>". The text is returned as it stands in the page, with &
    // still written as &amp;.
    std::size_t start = page.find("<title>") + 7;
    return page.substr(start, page.find("</title>") - start);
}

// Gives each test a fresh folder, a project with one song, and the path of a site that does not
// exist until the first publish makes it. The refusal test depends on that.
class SitePages : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_folder / "music");
        WriteFileBytes(m_folder / "music/song.wav", "RIFF-song");
        m_project = m_folder / "player.tunedock";
        ASSERT_EQ(Host({"new", m_project, "--track", (m_folder / "music/song.wav") + "|Song|||"}).exitCode, 0);
        m_site = m_folder / "site";
    }
    // Writes the file next to the site, not into it, and returns its path, so a case table can
    // create a content file right where it names it.
    std::string Content(const std::string& name, const std::string& bytes) {
        WriteFileBytes(m_folder / name, bytes);
        return m_folder / name;
    }
    ProcessResult Publish(std::vector<std::string> options) {
        // The fixed part goes in front of the test's options, giving for example "publish
        // <project> <site> --quiet --page about.html". The vector is taken by value, so the
        // caller's case stays unchanged.
        options.insert(options.begin(), {"publish", m_project, m_site, "--quiet"});
        return Host(options);
    }

    TemporaryFolder m_folder;
    std::string m_project;
    fs::path m_site;
};

// Publishes one after another into the same site; after each, that page is
// as asked and every page published before stays as it was.
TEST_F(SitePages, EachPublishWritesItsPageAndKeepsTheOthers) {
    struct Case {
        std::vector<std::string> options;
        std::string page;
        std::string title;
        std::string body;  // before the player
    };
    // The order matters, as all cases share one site: the last replaces the index.html of the
    // first. Content without a line end gets "\r\n", content that has one gets no second, and
    // empty content leaves nothing before the player. Without --content the body is a heading made
    // from the title, escaped as in the title itself.
    const Case cases[] = {
        {{}, "index.html", "Tunedock player", "<main>\r\n<h1>Tunedock player</h1>\r\n</main>\r\n"},
        {{"--page", "about.html", "--title", "About us", "--content",
          Content("about.part", "<main><h1>About us</h1></main>\r\n")},
         "about.html",
         "About us",
         "<main><h1>About us</h1></main>\r\n"},
        {{"--page", "news.htm", "--content", Content("news.part", "<p>No line end</p>")},
         "news.htm",
         "Tunedock player",
         "<p>No line end</p>\r\n"},
        {{"--page", "Blank.HTML", "--title", "Blank", "--content", Content("blank.part", "")},
         "Blank.HTML",
         "Blank",
         ""},
        {{"--title", "Home & <Away>"},
         "index.html",
         "Home &amp; &lt;Away&gt;",
         "<main>\r\n<h1>Home &amp; &lt;Away&gt;</h1>\r\n</main>\r\n"},
    };
    std::map<std::string, std::string> published;  // page: its bytes
    for (const Case& c : cases) {
        ProcessResult result = Publish(c.options);
        ASSERT_EQ(result.exitCode, 0) << c.page << ": " << result.err;
        EXPECT_THAT(result.out, HasSubstr((m_site / c.page).string()));
        const std::string page = ReadFileBytes(m_site / c.page);
        EXPECT_EQ(TitleOf(page), c.title) << c.page;
        EXPECT_EQ(BodyBeforePlayer(page), c.body) << c.page;
        // Stored under the page's name, so the second index.html takes the place of the first and
        // the map ends with four pages. The loop below then compares each of them with its latest
        // bytes.
        published[c.page] = page;
        for (const auto& [name, bytes] : published) EXPECT_EQ(ReadFileBytes(m_site / name), bytes) << name << " kept";
    }
}

TEST_F(SitePages, AnotherPageWritesNoFileAgainThatDidNotChange) {
    ASSERT_EQ(Publish({}).exitCode, 0);
    const std::vector<fs::path> shared = {m_site / "media/song.wav", m_site / "js/tunedock.min.js"};
    std::vector<ino_t> before;
    before.reserve(shared.size());
    // Taken before the second publish, these numbers stay valid even if the site folder is
    // exchanged, because a file that is carried over keeps its inode.
    for (const fs::path& file : shared) before.push_back(InodeOf(file));
    const ino_t home = InodeOf(m_site / "index.html");

    ASSERT_EQ(Publish({"--page", "about.html"}).exitCode, 0);
    for (std::size_t i = 0; i < shared.size(); ++i) EXPECT_EQ(InodeOf(shared[i]), before[i]) << shared[i];
    EXPECT_EQ(InodeOf(m_site / "index.html"), home) << "the other page is left alone";

    // The source grows from 9 to 12 bytes, so this publish must replace the song while the script,
    // entry 1 of the list, keeps its inode.
    WriteFileBytes(m_folder / "music/song.wav", "RIFF-changed");
    ASSERT_EQ(Publish({"--page", "about.html"}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(m_site / "media/song.wav"), "RIFF-changed") << "a changed file is written";
    EXPECT_EQ(InodeOf(m_site / "js/tunedock.min.js"), before[1]);
}

TEST_F(SitePages, APageNameOrContentThatCannotBeUsedIsRefusedBeforeAnythingIsWritten) {
    fs::create_directories(m_folder / "a-folder");
    // Opening a pipe for reading normally blocks until something writes to it, and nothing does
    // here. The host must refuse it by its type instead of waiting for data.
    ASSERT_EQ(mkfifo((m_folder / "pipe.part").c_str(), 0600), 0);
    // The single byte E9 is an accented e in Latin-1. In UTF-8 it opens a three-byte sequence,
    // which the following "<" cannot continue, so the text is invalid.
    const std::string latin1 = Content("latin1.part", "<p>Caf\xE9</p>");
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string message;
    };
    const std::string needsName = "--page needs a file name in the site's folder ending in .html or .htm";
    const Case cases[] = {
        {{"--page", "../outside.html"}, 2, needsName},
        {{"--page", "blog/post.html"}, 2, needsName},
        {{"--page", ".hidden.html"}, 2, needsName},
        {{"--page", "notes.txt"}, 2, needsName},
        {{"--page", ""}, 2, needsName},
        {{"--content", m_folder / "missing.part"},
         1,
         "missing.part: cannot read the page's content: No such file or directory"},
        {{"--content", m_folder / "a-folder"}, 1, "a-folder: the page's content must be a regular file"},
        {{"--content", m_folder / "pipe.part"}, 1, "pipe.part: the page's content must be a regular file"},
        {{"--content", latin1}, 1, "latin1.part: the page's content is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        ProcessResult result = Publish(c.options);
        EXPECT_EQ(result.exitCode, c.status) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // No case may create the site, so each one starts from the same state and the check holds
        // for the whole table.
        EXPECT_FALSE(fs::exists(m_site)) << c.message << ": nothing is written";
    }
}

// Every relative address of a page, without its fragment.
std::vector<std::string> RelativeLinks(const std::string& page) {
    std::vector<std::string> links;
    // A colon is not allowed in the address, which leaves out https: links, and a bare "#top"
    // fails because the address part needs at least one character. From "about.html#team" the
    // first group keeps "about.html". The regex is a named variable because the iterators point to
    // it while they run.
    std::regex href(R"re(href="([^"#:]+)(#[^"]*)?")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1].str());
    return links;
}

TEST(DemoSite, ThreeLinkedPagesEachWithThePlayer) {
    TemporaryFolder folder;
    const fs::path site = folder / "site";
    ProcessResult demo = Host({"demo", site, "--quiet"});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    EXPECT_THAT(demo.out, HasSubstr((site / "index.html").string() + ", " + (site / "about.html").string() + " and " +
                                    (site / "links.html").string()));
    const std::map<std::string, std::string> titles = {
        {"index.html", "Tunedock demo"}, {"about.html", "About the music"}, {"links.html", "Links"}};
    for (const auto& [name, title] : titles) {
        const std::string page = ReadFileBytes(site / name);
        EXPECT_EQ(TitleOf(page), title);
        EXPECT_THAT(page, HasSubstr("<h1>" + title + "</h1>"));
        EXPECT_THAT(page, HasSubstr("<a href=\"" + name + "\" aria-current=\"page\">"));
        // The first and the last match are at the same place, so no page holds a second player.
        EXPECT_EQ(page.find("<div id=\"tunedock1\""), page.rfind("<div id=\"tunedock1\"")) << name;
        // Links are resolved from the site folder, where all three pages lie; one that leads to a
        // folder or to nothing fails.
        for (const std::string& link : RelativeLinks(page))
            EXPECT_TRUE(fs::is_regular_file(site / link)) << name << " links " << link;
    }
    const std::string about = ReadFileBytes(site / "about.html");
    EXPECT_GT(std::count(about.begin(), about.end(), '\n'), 40) << "long enough to scroll";
    const std::string links = ReadFileBytes(site / "links.html");
    // One sample of each kind of link: another site, a download, a new tab and a plain link to a
    // page.
    for (const char* kind : {"<a href=\"https://example.org/\">", "<a href=\"media/01-morning-glue.mp3\" download>",
                             "<a href=\"about.html\" target=\"_blank\" rel=\"noopener\">", "<a href=\"index.html\">"})
        EXPECT_THAT(links, HasSubstr(kind));
}

}  // namespace
