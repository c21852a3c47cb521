// Every row of the media-type table end to end: an audio file of that type
// imported from a music folder, or a picture of that type as a track's cover,
// published with the host's defaults and fetched from "tunedock serve", lands
// in the row's sub-folder and comes back with the row's type.
#include <tunedock/extension.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/media_types.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "tests/import/music_fixtures.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::FromUtf8;
using tunedock::MediaKind;
using tunedock::MediaType;
using tunedock::testing::ReadFileBytes;
using tunedock::testing::TemporaryFolder;

// Takes one file of every media type through the whole chain and compares what comes back with the
// table. Importing and serializing run in this process, while publish and serve run the host. The
// files list ties each table row to its file name and is read again at the end to work out the
// address, type and bytes to expect. The served site has to stay alive while its files are
// fetched.
constexpr int kWaitSeconds = 10;

// The parts of an HTTP answer that the test compares; contentType stays empty if the header is
// missing.
struct Answer {
    int status = 0;
    std::string contentType;
    std::string body;
};

// "tunedock serve SITE --port 0" for the life of the object.
class ServedSite {
public:
    // Starts the server with its standard output on a pipe, then blocks until the first line tells
    // the port. If a step fails, m_port stays 0 and Serving is false.
    explicit ServedSite(const std::string& site) {
        int output[2];
        if (pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        // Port 0 lets the system pick a free port, so runs side by side do not collide; the real
        // number is read from the output.
        std::vector<std::string> args = {TUNEDOCK_HOST_PATH, "serve", site, "--port", "0"};
        // One element more than args, for the null pointer that ends argv. The pointers lead into
        // args, which must stay unchanged until the spawn.
        std::vector<char*> argv(args.size() + 1, nullptr);
        std::transform(args.begin(), args.end(), argv.begin(), [](std::string& arg) { return arg.data(); });
        // A failed spawn sets 0, which the destructor skips: kill with pid 0 would signal the
        // test's own process group.
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The write end must be closed here before reading. Otherwise a host that ends without
        // printing would not close the pipe, and the wait would run its full time.
        close(output[1]);
        m_port = PortFromFirstLine(output[0]);
        close(output[0]);
    }
    ~ServedSite() {
        if (m_pid <= 0) return;
        // Asks the server to stop, then waits for it, so no process is left behind and the site is
        // no longer in use when its folder is removed.
        kill(m_pid, SIGINT);
        waitpid(m_pid, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    ServedSite(const ServedSite&) = delete;
    ServedSite& operator=(const ServedSite&) = delete;

    bool Serving() const { return m_port > 0; }

    std::optional<Answer> Get(const std::string& path) const {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval wait{kWaitSeconds, 0};
        // Bounds each recv, so a server that falls silent fails the test instead of hanging it.
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // "Connection: close" has the server end the connection after its answer, so reading until
        // recv returns 0 gets the whole body without looking at its length.
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        std::string bytes;
        // A refused connection or a partial send leaves bytes empty, which Parse turns into no
        // answer. MSG_NOSIGNAL keeps a closed connection from ending the test process.
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char buffer[65536];
            for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(got));
        }
        close(fd);
        return Parse(bytes);
    }

private:
    static int PortFromFirstLine(int fd) {
        std::string printed;
        char buffer[256];
        pollfd readable{fd, POLLIN, 0};
        // The line may arrive in pieces, so they are collected until a line break, the end of the
        // output or a wait without data.
        while (printed.find('\n') == std::string::npos && poll(&readable, 1, kWaitSeconds * 1000) > 0) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            printed.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string prefix = "http://127.0.0.1:";
        std::size_t at = printed.find(prefix);
        // atoi stops at the first character that is not a digit, so "40123/" after the prefix
        // gives 40123. Without the prefix the result is 0, meaning no server.
        return at == std::string::npos ? 0 : std::atoi(printed.c_str() + at + prefix.size());
    }

    static std::optional<Answer> Parse(const std::string& bytes) {
        std::size_t end = bytes.find("\r\n\r\n");
        // The prefix is nine characters long, so the status starts at offset 9: "HTTP/1.1 200 OK"
        // gives 200. Without the blank line that ends the headers the answer is incomplete.
        if (bytes.compare(0, 9, "HTTP/1.1 ") != 0 || end == std::string::npos) return std::nullopt;
        Answer answer;
        answer.status = std::atoi(bytes.c_str() + 9);
        std::string head = bytes.substr(0, end);
        // Header names may come in any case, so the search runs on a lowercase copy. It has the
        // same length, so positions found in it also fit bytes, from which the value is taken as
        // sent.
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string name = "\r\ncontent-type: ";
        if (std::size_t at = head.find(name); at != std::string::npos) {
            std::size_t from = at + name.size();
            answer.contentType = bytes.substr(from, head.find("\r\n", from) - from);
        }
        // Skips the four characters of the blank line, so the body starts right after them.
        answer.body = bytes.substr(end + 4);
        return answer;
    }

    pid_t m_pid = 0;
    int m_port = 0;
};

// A picture whose bytes are of its type, so nothing in the way takes it for another.
std::string PictureBytes(const MediaType& type) {
    // SVG is text and is written out here; the other picture types get generated bytes.
    if (type.extension == "svg") return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>";
    std::vector<std::uint8_t> bytes = tunedock::testing::FakeImage(std::string(type.extension), 64, 7);
    return std::string(bytes.begin(), bytes.end());
}

TEST(MediaTypes, EveryTypeIsPublishedIntoItsSubFolderAndServedWithItsType) {
    TemporaryFolder folder;
    const fs::path root = folder.Path();
    const fs::path music = root / "music";
    const fs::path pictures = root / "pictures";
    fs::create_directories(music);
    fs::create_directories(pictures);
    // Each type's file and where it should land in the site.
    std::vector<std::pair<const MediaType*, std::string>> files;
    for (const MediaType& type : tunedock::MediaTypes()) {
        const std::string extension(type.extension);
        // The extension is in the name twice, as in file-png.png, so files of different types
        // differ even before the dot.
        std::string name = "file-";
        name.append(extension).append(".").append(extension);
        if (type.kind == MediaKind::kAudio) {
            // Ogg Vorbis under its other name is the same bytes.
            tunedock::testing::WriteMusicFile((music / name).string(), extension == "oga" ? "ogg" : extension, nullptr);
        } else {
            tunedock::testing::WriteFileBytes((pictures / name).string(), PictureBytes(type));
        }
        // Keeps a pointer to the table row, so the rows must outlive this list.
        files.emplace_back(&type, name);
    }

    CArdvaneExtension player;
    // Removes the tracks a new player may start with, so the size checked below counts imported
    // ones only.
    player.m_arrTracks.clear();
    StringArray paths = {FromUtf8(music.string())};
    ASSERT_EQ(player.ImportTracks(paths, FromUtf8((root / "covers/").string()).c_str(), 0, nullptr), 1);
    std::size_t audioFiles = 0;
    for (const auto& [type, name] : files) audioFiles += type->kind == MediaKind::kAudio ? 1 : 0;
    // Stops here if the import passes over an audio type, rather than failing later on a file that
    // was never published.
    ASSERT_EQ(player.m_arrTracks.size(), audioFiles) << "the import takes every audio type";
    // Each picture is the cover of a track whose audio is on the web, so only the picture is copied.
    for (const auto& [type, name] : files)
        if (type->kind == MediaKind::kPicture)
            player.m_arrTracks.push_back(
                tunedock::JoinTrackLine({u"https://media.example.com/a.mp3", u"Title", u"Artist",
                                         FromUtf8((pictures / name).string()), u"Genre"}));
    CArchive archive;
    // The archive is filled in memory, and its bytes become the project file that publish reads.
    player.Serialize(archive);
    const std::string project = (root / "player.tunedock").string();
    tunedock::testing::WriteFileBytes(project, std::string(archive.Bytes().begin(), archive.Bytes().end()));

    const std::string site = (root / "site").string();
    tunedock::testing::ProcessResult published =
        tunedock::testing::RunProcess({TUNEDOCK_HOST_PATH, "publish", project, site, "--quiet"});
    ASSERT_EQ(published.exitCode, 0) << published.err;

    // Created after folder and therefore destroyed before it, so the server has ended when the
    // site is deleted.
    ServedSite server(site);
    ASSERT_TRUE(server.Serving());
    for (const auto& [type, name] : files) {
        // The same relative path serves twice: as the place of the file in the site and, after a
        // slash, as the address to fetch.
        const std::string where = std::string(type->subFolder) + "/" + name;
        EXPECT_TRUE(fs::is_regular_file(fs::path(site) / where)) << where;
        std::optional<Answer> answer = server.Get("/" + where);
        ASSERT_TRUE(answer) << where;
        EXPECT_EQ(answer->status, 200) << where;
        EXPECT_EQ(answer->contentType, type->mimeType) << where;
        // Compared with the file first written, not with the published copy, so a change of bytes
        // in either publish or serve shows up.
        const fs::path source = (type->kind == MediaKind::kAudio ? music : pictures) / name;
        EXPECT_EQ(answer->body, ReadFileBytes(source.string())) << where;
    }
}

}  // namespace
