// The site server on 127.0.0.1: media types, byte ranges, nothing outside the
// site, bad paths refused, and clients that hold connections open.
#include "host/serve/static_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/run_process.h"

namespace tunedock::host {
namespace {

// Generous, so that a loaded machine does not fail a test; a server that
// does not answer at all still fails it instead of hanging the suite.
constexpr int kReceiveSeconds = 10;
// Twenty different bytes, so a body shows which offsets were sent: bytes 10 to 14 are "abcde". The
// tests below count on the length 20 and the last offset 19.
constexpr const char* kSong = "0123456789abcdefghij";

// A blocking client socket to the loopback address that owns its descriptor. It can be moved but
// not copied, since two owners would close the same descriptor. Nothing is asserted in here:
// callers check Connected(), Send() and the received value.
class Connection {
public:
    explicit Connection(int port) : m_fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // The timeout bounds each recv, not a whole answer. After ten seconds without a byte recv
        // fails, and ReceiveAll turns that into an empty optional.
        timeval wait{kReceiveSeconds, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes a connection from the listening queue, so true here does not mean
        // that the server has accepted it yet.
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() {
        if (m_fd >= 0) close(m_fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // The moved-from object keeps -1, so its destructor closes nothing. Without that, a vector of
    // connections that grows would close the descriptors it has just moved.
    Connection(Connection&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_connected(other.m_connected) {}

    bool Connected() const { return m_connected; }
    // Whether the server has closed its end (waiting up to `milliseconds` for it).
    bool ClosedByServer(int milliseconds = 0) const {
        // POLLRDHUP also wakes the poll when the other side shuts down its sending half, even if
        // no byte is waiting.
        pollfd readable{m_fd, POLLIN | POLLRDHUP, 0};
        if (poll(&readable, 1, milliseconds) <= 0) return false;
        char byte = 0;
        // Peeking leaves a waiting byte for a later ReceiveAll. Zero is an orderly close and a
        // negative result a reset, and both count as closed. A byte still unread gives 1, so the
        // connection counts as open until its data has been read.
        return recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
    bool Send(const std::string& bytes) {
        // MSG_NOSIGNAL makes a send to a closed connection return -1 instead of raising SIGPIPE,
        // which would end the whole test process. A send that takes only some of the bytes counts
        // as failed too.
        return send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything until the server closes; nothing when it waits too long.
    std::optional<std::string> ReceiveAll() {
        std::string bytes;
        char buffer[65536];
        for (;;) {
            ssize_t got = recv(m_fd, buffer, sizeof buffer, 0);
            // A close before any byte gives an empty string, which is a value. A timeout or a
            // reset gives no value and drops what had arrived, so tests can tell a server that
            // closed from one that kept them waiting.
            if (got == 0) return bytes;
            if (got < 0) return std::nullopt;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int m_fd;
    bool m_connected = false;
};

struct Answer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string Header(const std::string& name) const {
        auto found = headers.find(name);
        // A missing header reads as an empty string, so comparing with "" is how the tests check
        // that a header was not sent.
        return found == headers.end() ? std::string() : found->second;
    }
};

// Takes the bytes of one whole answer, read up to the close. Without the HTTP/1.1 start or the
// blank line that ends the head there is no value, so a cut answer fails the caller's ASSERT_TRUE.
std::optional<Answer> ParseAnswer(const std::string& bytes) {
    std::size_t end = bytes.find("\r\n\r\n");
    if (bytes.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return std::nullopt;
    Answer answer;
    // "HTTP/1.1 " is nine characters long, so the three digits of the status stand at offsets 9 to
    // 11.
    answer.status = std::stoi(bytes.substr(9, 3));
    std::size_t line = bytes.find("\r\n") + 2;
    while (line < end) {
        // The line end of the last header is the first half of the blank-line mark, so there
        // `next` equals `end`. `line` then becomes end + 2 and the loop stops. With no headers at
        // all it starts at end + 2 and never runs.
        std::size_t next = bytes.find("\r\n", line);
        std::string header = bytes.substr(line, next - line);
        std::size_t colon = header.find(':');
        std::string name = header.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The spaces after the colon are dropped. When a name comes twice the later value replaces
        // the earlier one.
        answer.headers[name] = header.substr(header.find_first_not_of(' ', colon + 1));
        line = next + 2;
    }
    answer.body = bytes.substr(end + 4);
    return answer;
}

// Runs the server on a thread of the test process, with a new site folder for each test. Tests may
// add files while it runs, or call Stop and then Start to run it with other options.
class StaticServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_site / "media");
        std::ofstream(m_site / "index.html") << "<!DOCTYPE html><title>x</title>";
        std::ofstream(m_site / "media/song.mp3") << kSong;
        std::ofstream(m_secret / "secret.txt") << "do not serve";
        // Two ways out of the site that have harmless-looking paths: a linked folder, and a linked
        // file with a media extension. Both lead into the second temporary folder.
        std::filesystem::create_directory_symlink(m_secret.Path(), m_site / "escape");
        std::filesystem::create_symlink(m_secret / "secret.txt", m_site / "secret.mp3");
        // Port 0 lets the system pick a free port, so tests do not collide with other programs.
        // Start reads the real number back.
        Start({m_site.Path(), 0});
    }
    void TearDown() override { Stop(); }

    // Returns once the server has reported its address or given up. An earlier server must have
    // been stopped first: assigning to a std::thread that is still joinable ends the process.
    void Start(const ServeOptions& options) {
        std::promise<int> port;
        // The options are copied because the thread goes on after Start returns, when a temporary
        // passed by the caller is gone. The promise can be held by reference, since Start waits
        // for its value.
        m_server = std::thread([options, &port] {
            std::string error;
            bool ready = false;
            ServeFolder(
                options,
                [&](const std::string& at) {
                    // ServeFolder also returns after a normal run. The flag keeps the line after
                    // it from setting the promise a second time, which would throw, and by then
                    // Start's local promise no longer exists.
                    ready = true;
                    port.set_value(std::stoi(at.substr(at.rfind(':') + 1)));
                },
                error);
            // The server ended without ever reporting an address. Without this value the wait
            // below would never finish; with it the assertion on the port fails.
            if (!ready) port.set_value(-1);
        });
        m_port = port.get_future().get();
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_GT(m_port, 0);
    }
    // Asks the server to end and waits for its thread. Tests that restart the server call this
    // themselves and TearDown calls it again; the joinable check lets it run when no thread is
    // left.
    void Stop() {
        StopServing();
        if (m_server.joinable()) m_server.join();
    }

    // Sends the path exactly as given, so dot segments, escapes and absolute addresses reach the
    // server unchanged. Each line in `headers` must bring its own line end, because the blank line
    // follows directly. "Connection: close" is what lets ReceiveAll finish without running into
    // its timeout.
    std::optional<Answer> Request(const std::string& method, const std::string& path, const std::string& headers = "") {
        Connection connection(m_port);
        if (!connection.Connected()) return std::nullopt;
        connection.Send(method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                        "\r\n");
        std::optional<std::string> bytes = connection.ReceiveAll();
        return bytes ? ParseAnswer(*bytes) : std::nullopt;
    }
    std::optional<Answer> Get(const std::string& path, const std::string& headers = "") {
        return Request("GET", path, headers);
    }

    testing::TemporaryFolder m_site;
    testing::TemporaryFolder m_secret;
    std::thread m_server;
    int m_port = 0;
};

TEST_F(StaticServer, AnswersWithTheMediaTypeOfEachFile) {
    auto page = Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->Header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->body, "<!DOCTYPE html><title>x</title>");
    auto song = Get("/media/song.mp3");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->Header("content-type"), "audio/mpeg");
    EXPECT_EQ(song->Header("accept-ranges"), "bytes");
    EXPECT_EQ(song->body, kSong);
    // HEAD must give the length GET would send, 20, and no body.
    auto head = Request("HEAD", "/media/song.mp3");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->Header("content-length"), "20");
    EXPECT_EQ(head->body, "");

    // "a.MP3" checks that the case of the extension does not matter, and "notes" that a name
    // without one gets the general binary type.
    const std::pair<const char*, const char*> expected[] = {{"a.html", "text/html; charset=utf-8"},
                                                            {"a.js", "text/javascript; charset=utf-8"},
                                                            {"a.css", "text/css; charset=utf-8"},
                                                            {"a.MP3", "audio/mpeg"},
                                                            {"a.m4a", "audio/mp4"},
                                                            {"a.wav", "audio/wav"},
                                                            {"a.ogg", "audio/ogg"},
                                                            {"a.flac", "audio/flac"},
                                                            {"a.jpg", "image/jpeg"},
                                                            {"a.jpeg", "image/jpeg"},
                                                            {"a.png", "image/png"},
                                                            {"a.gif", "image/gif"},
                                                            {"a.svg", "image/svg+xml"},
                                                            {"a.webp", "image/webp"},
                                                            {"a%20b.mp3", "audio/mpeg"},
                                                            {"notes", "application/octet-stream"}};
    // The loop creates a file literally named "a%20b.mp3", but the request for it decodes to "a
    // b.mp3", so that file has to exist as well.
    std::ofstream(m_site / "a b.mp3") << "x";
    for (auto [name, type] : expected) {
        std::ofstream(m_site / name) << "x";
        auto answer = Get(std::string("/") + name);
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->status, 200) << name;
        EXPECT_EQ(answer->Header("content-type"), type) << name;
    }
}

TEST_F(StaticServer, AnswersOneByteRangeInPart) {
    struct Case {
        const char* range;
        int status;
        const char* body;
        const char* contentRange;
    };
    // The file ends at offset 19. "-3" means the last three bytes, 17 to 19; an end of 100 is cut
    // to 19; a suffix of 100 covers the whole file but is still a 206. Starting at 20, asking for
    // the last 0 bytes, or a start too large for 64 bits selects nothing and gets 416 with the
    // size alone.
    const Case cases[] = {
        {"bytes=10-14", 206, "abcde", "bytes 10-14/20"}, {"bytes=15-", 206, "fghij", "bytes 15-19/20"},
        {"bytes=-3", 206, "hij", "bytes 17-19/20"},      {"bytes=18-100", 206, "ij", "bytes 18-19/20"},
        {"bytes=-100", 206, kSong, "bytes 0-19/20"},     {"bytes=20-", 416, nullptr, "bytes */20"},
        {"bytes=-0", 416, nullptr, "bytes */20"},        {"bytes=99999999999999999999999-", 416, nullptr, "bytes */20"},
    };
    for (const Case& c : cases) {
        auto answer = Get("/media/song.mp3", std::string("Range: ") + c.range + "\r\n");
        ASSERT_TRUE(answer) << c.range;
        EXPECT_EQ(answer->status, c.status) << c.range;
        EXPECT_EQ(answer->Header("content-range"), c.contentRange) << c.range;
        if (c.body) {
            EXPECT_EQ(answer->body, c.body) << c.range;
        } else {
            // "abc" stands at offsets 10 to 12 of the song, so finding it would mean that the file
            // was sent along with the error.
            EXPECT_EQ(answer->body.find("abc"), std::string::npos) << c.range;
        }
    }
}

// Several, overlapping or malformed ranges get the file once, whole: never
// more bytes than it holds, however long the header.
TEST_F(StaticServer, AnswersTheWholeFileForRangesNotServedInPart) {
    // Eight characters plus 2664 repeats of three make exactly 8000, which is 2665 ranges.
    // Answering each in full would send 53300 bytes for a file of 20.
    std::string manyOverlapping = "bytes=0-";
    while (manyOverlapping.size() < 8000) manyOverlapping += ",0-";
    // After the lists come a range that ends before it starts, one without numbers, one in another
    // unit, and a good range whose If-Range names a version that is not the current one. All are
    // ignored rather than refused.
    const std::string headers[] = {"Range: bytes=0-4,10-14\r\n",
                                   "Range: bytes=0-,0-,0-\r\n",
                                   "Range: " + manyOverlapping + "\r\n",
                                   "Range: bytes=5-2\r\n",
                                   "Range: bytes=abc\r\n",
                                   "Range: pages=1-2\r\n",
                                   "Range: bytes=0-4\r\nIf-Range: \"an-old-version\"\r\n"};
    for (const std::string& header : headers) {
        auto answer = Get("/media/song.mp3", header);
        ASSERT_TRUE(answer) << header.substr(0, 40);
        EXPECT_EQ(answer->status, 200) << header.substr(0, 40);
        EXPECT_EQ(answer->body, kSong) << header.substr(0, 40);
        EXPECT_EQ(answer->Header("content-range"), "") << header.substr(0, 40);
    }
}

TEST_F(StaticServer, RefusesPathsOutsideTheSite) {
    // The paths climb with plain dots, escaped dots and escaped slashes, then go through the two
    // links. The secret lies in another folder, so "/../secret.txt" names no file the fixture
    // made: 403 rather than 404 shows that the path itself is refused.
    for (const char* path : {"/../secret.txt", "/media/../../secret.txt", "/%2e%2e/secret.txt", "/media%2f..%2f..%2fx",
                             "/escape/secret.txt", "/secret.mp3"}) {
        auto answer = Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 403) << path;
        EXPECT_EQ(answer->body.find("do not serve"), std::string::npos) << path;
    }
}

// Errors carry a short text of their own whatever Range asked for.
TEST_F(StaticServer, AnswersErrorsWithASmallBodyAndNoRange) {
    struct Case {
        const char* method;
        const char* path;
        int status;
    };
    // A zero byte or a broken escape is a bad request, while other control characters decode to a
    // name that is not found. "%0d%0a" decodes to a line end, which would start a header of its
    // own if the path were copied into one. "/media/" exists but has no index.html.
    const Case cases[] = {
        {"GET", "/media/song.mp3%00.html", 400},
        {"GET", "/media/song%01.mp3", 404},
        {"GET", "/a%1fb", 404},
        {"GET", "/a%7Fb", 404},
        {"GET", "/a%0d%0aSet-Cookie:x", 404},
        {"GET", "/%zz", 400},
        {"GET", "/song%4", 400},
        {"GET", "/../secret.txt", 403},
        {"GET", "/missing.mp3", 404},
        {"GET", "/media/", 404},
        {"POST", "/media/song.mp3", 405},
        {"DELETE", "/", 405},
    };
    for (const Case& c : cases) {
        auto answer = Request(c.method, c.path, "Range: bytes=0-3\r\n");
        ASSERT_TRUE(answer) << c.method << " " << c.path;
        EXPECT_EQ(answer->status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(answer->Header("content-range"), "") << c.path;
        EXPECT_EQ(answer->Header("content-type"), "text/plain; charset=utf-8") << c.path;
        EXPECT_GT(answer->body.size(), 0u) << c.path;
        EXPECT_LT(answer->body.size(), 100u) << c.path;
        if (c.status == 405) {
            EXPECT_EQ(answer->Header("allow"), "GET, HEAD");
        }
    }
}

// Without the slash a browser would resolve the page's relative links against "/" instead of
// "/album/", hence the redirect before the page.
TEST_F(StaticServer, SendsAFolderAddressToItsSlashAndServesItsPage) {
    std::filesystem::create_directory(m_site / "album");
    std::ofstream(m_site / "album/index.html") << "album page";
    auto moved = Get("/album");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 301);
    EXPECT_EQ(moved->Header("location"), "/album/");
    auto page = Get("/album/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "album page");
}

// Opening a FIFO for reading would wait for a writer that never comes.
TEST_F(StaticServer, RefusesAFifoWithoutWaitingOnIt) {
    // No process opens this pipe for writing. A server blocked on it would send nothing, and Get
    // would come back without a value after the receive timeout.
    ASSERT_EQ(mkfifo((m_site / "media/pipe.mp3").c_str(), 0600), 0);
    auto pipe = Get("/media/pipe.mp3");
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->status, 403);
}

TEST_F(StaticServer, AnswersOthersWhileManyClientsHoldHalfARequest) {
    constexpr int kHalfRequests = 500;
    // Both ends of every connection live in this process.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // Two descriptors for each of the 500 connections and 200 to spare make 1200. The soft limit
    // is raised to the hard one if that is enough, and it stays raised for later tests in this
    // process.
    constexpr rlim_t kNeeded = 2 * kHalfRequests + 200;
    if (limit.rlim_cur < kNeeded && limit.rlim_max >= kNeeded) {
        limit.rlim_cur = limit.rlim_max;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    if (limit.rlim_cur < kNeeded) GTEST_SKIP() << "needs " << kNeeded << " descriptors, the hard limit is lower";

    std::vector<Connection> waiting;
    waiting.reserve(kHalfRequests);
    for (int i = 0; i < kHalfRequests; ++i) {
        waiting.emplace_back(m_port);
        ASSERT_TRUE(waiting.back().Connected()) << i;
        // The text stops in the middle of a header name's value, so the server cannot treat the
        // head as complete and has to keep waiting.
        ASSERT_TRUE(waiting.back().Send("GET /media/song.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: by")) << i;
    }
    auto page = Get("/");
    ASSERT_TRUE(page) << "no answer within " << kReceiveSeconds << " s";
    EXPECT_EQ(page->status, 200);
}

TEST_F(StaticServer, ClosesConnectionsThatGoQuiet) {
    Stop();
    Start({m_site.Path(), 0, 1});
    Connection silent(m_port);
    Connection half(m_port);
    ASSERT_TRUE(silent.Connected() && half.Connected());
    ASSERT_TRUE(half.Send("GET / HTTP/1.1\r\n"));
    // Closed by the server: the reads end, well before the receive bound.
    EXPECT_EQ(silent.ReceiveAll(), std::optional<std::string>(""));
    EXPECT_EQ(half.ReceiveAll(), std::optional<std::string>(""));
}

TEST_F(StaticServer, AnswersAnAbsoluteFormTargetForItsOwnHostLikeItsPath) {
    const std::string port = std::to_string(m_port);
    struct Case {
        std::string target;
        int status;
        std::string body;
    };
    // The scheme and host match in any case, and a missing path means "/". Leaving the site is
    // still 403 in this form. Another host, another port or a user name gets 421. An address
    // without a port means port 80, so it matches only if the server happens to listen there.
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/", 200, "<!DOCTYPE html><title>x</title>"},
        {"http://localhost:" + port + "/media/song.mp3", 200, kSong},
        {"HTTP://LOCALHOST:" + port, 200, "<!DOCTYPE html><title>x</title>"},
        {"http://127.0.0.1:" + port + "/../secret.txt", 403, ""},
        {"http://example.com/", 421, ""},
        {"http://127.0.0.1:1/", 421, ""},
        {"http://127.0.0.1/", m_port == 80 ? 200 : 421, ""},
        {"http://me@127.0.0.1:" + port + "/", 421, ""},
    };
    for (const Case& c : cases) {
        auto answer = Get(c.target);
        ASSERT_TRUE(answer) << c.target;
        EXPECT_EQ(answer->status, c.status) << c.target;
        // Rows with an empty body check the status alone.
        if (!c.body.empty()) {
            EXPECT_EQ(answer->body, c.body) << c.target;
        }
    }
}

// Files that a publish is still writing, or that a killed run left.
TEST_F(StaticServer, NeverServesTemporaryFiles) {
    std::filesystem::create_directories(m_site / ".td-0-AbCdEf/media");
    std::ofstream(m_site / ".td-0-AbCdEf/media/song.mp3") << "half";
    std::ofstream(m_site / "media/.td-123-XyZ123") << "half";
    std::filesystem::create_symlink(m_site / "media/.td-123-XyZ123", m_site / "media/link.mp3");
    // The last two paths hide the temporary name: a link with an ordinary name that points at such
    // a file, and an escaped dot. So the check has to hold for the decoded path and for the link's
    // target.
    for (const char* path :
         {"/.td-0-AbCdEf/media/song.mp3", "/media/.td-123-XyZ123", "/media/link.mp3", "/media/%2etd-123-XyZ123"}) {
        auto answer = Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_EQ(answer->body.find("half"), std::string::npos) << path;
    }
}

// A byte now and then does not hold a connection: the head must arrive
// whole within its deadline.
TEST_F(StaticServer, CutsAHeadThatDoesNotArriveInTime) {
    Stop();
    ServeOptions options{m_site.Path(), 0};
    options.headSeconds = 1;
    Start(options);
    Connection dripping(m_port);
    ASSERT_TRUE(dripping.Connected());
    const std::string head = "GET /media/song.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    bool cut = false;
    auto start = std::chrono::steady_clock::now();
    while (!cut && std::chrono::steady_clock::now() - start < std::chrono::seconds(kReceiveSeconds)) {
        // A send can still succeed just after the server has closed, because the failure is only
        // known once the reset comes back. The loop therefore sees the cut at a later byte.
        cut = !dripping.Send("x");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(cut) << "still open after " << kReceiveSeconds << " s of dripping";
    // A whole request in time is answered, on a connection kept alive after it.
    auto page = Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

// Room for a new client: the connections that sent the least go first; one
// that sent more of its head is kept.
TEST_F(StaticServer, WhenFullTheConnectionsThatSentLeastMakeRoom) {
    Stop();
    ServeOptions options{m_site.Path(), 0};
    options.connectionLimit = 40;
    Start(options);
    Connection busy(m_port);
    // The head stops inside the X-Long value. The line end sent further down finishes that header,
    // and the rest completes the request on the same connection.
    ASSERT_TRUE(busy.Send("GET /media/song.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(3000, 'x')));
    std::vector<Connection> dripping;
    for (int i = 0; i < 60; ++i) {
        dripping.emplace_back(m_port);
        dripping.back().Send("G");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // no longer new
    auto page = Get("/");
    ASSERT_TRUE(page) << "no answer while the server was full";
    EXPECT_EQ(page->status, 200);
    ASSERT_TRUE(busy.Send("\r\nConnection: close\r\n\r\n"));
    auto song = busy.ReceiveAll();
    ASSERT_TRUE(song);
    EXPECT_NE(song->find(kSong), std::string::npos) << "the connection that sent most was cut";
    // Gives the closes time to reach the clients, as ClosedByServer looks once without waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::size_t cut = 0;
    for (const Connection& client : dripping) cut += client.ClosedByServer() ? 1 : 0;
    // The busy client and 60 dripping ones make 61 connections, and 40 may stay, so at least 21
    // were cut. The busy one got its answer, so the cut ones are all dripping clients.
    EXPECT_GE(cut, 60u + 1 - 40) << "room was made by cutting the dripping clients";
}

TEST_F(StaticServer, FiveThousandDrippingClientsLeaveRoomForAFetch) {
    constexpr int kDripping = 5000;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // Both ends of 5000 connections and 500 to spare make 10500 descriptors; where the hard limit
    // is lower the test is skipped.
    constexpr rlim_t kNeeded = 2 * kDripping + 500;
    if (limit.rlim_cur < kNeeded && limit.rlim_max >= kNeeded) {
        limit.rlim_cur = limit.rlim_max;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    if (limit.rlim_cur < kNeeded) GTEST_SKIP() << "needs " << kNeeded << " descriptors, the hard limit is lower";
    Stop();
    Start({m_site.Path(), 0});  // the server's own limits: fewer than the clients

    const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::vector<Connection> dripping;
    dripping.reserve(kDripping);
    for (int i = 0; i < kDripping; ++i) dripping.emplace_back(m_port);
    // One byte of a head every 2 s from each, three times over.
    for (std::size_t sent = 0; sent < 3; ++sent) {
        // The three rounds send "G", "E" and "T". The results are ignored because the server may
        // already have cut some of these clients.
        for (Connection& client : dripping) client.Send(head.substr(sent, 1));
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    auto start = std::chrono::steady_clock::now();
    auto page = Get("/");
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(page) << "no answer within " << kReceiveSeconds << " s";
    EXPECT_EQ(page->status, 200);
    // The time goes into the test report only. What bounds it here is the receive timeout, which
    // would leave no page to check.
    RecordProperty("fetch_milliseconds", static_cast<int>(took.count()));
    std::size_t cut = 0;
    for (const Connection& client : dripping) cut += client.ClosedByServer() ? 1 : 0;
    EXPECT_GT(cut, 0u) << "the server held more than its limit";
    std::cout << "fetch answered in " << took.count() << " ms; " << cut << " dripping clients cut\n";
}

TEST_F(StaticServer, ReportsAPortInUse) {
    // The fixture's server still holds m_port, so a second one, run on the test's own thread, has
    // to return with an error.
    std::string error;
    // Should it start after all, it stops at once instead of holding the test.
    bool served = ServeFolder(
        {m_site.Path(), m_port}, [](const std::string&) { StopServing(); }, error);
    EXPECT_FALSE(served);
    EXPECT_NE(error.find("cannot listen on 127.0.0.1:" + std::to_string(m_port)), std::string::npos) << error;
}

// The command as a user runs it: it prints where it listens, serves, and
// ends cleanly on Ctrl-C.
TEST(ServeCommand, ServesUntilInterrupted) {
    testing::TemporaryFolder site;
    std::ofstream(site / "index.html") << "hello";
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe, and its copy of the reading end is closed, so
    // only the test reads.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string host = TUNEDOCK_HOST_PATH;
    std::vector<char*> argv = {host.data(),
                               const_cast<char*>("serve"),
                               const_cast<char*>(site.Path().c_str()),
                               const_cast<char*>("--port"),
                               const_cast<char*>("0"),
                               nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the test's own writing end closed, read returns 0 if the child ends without printing a
    // line. Otherwise the loop would sit out its poll timeout.
    close(output[1]);

    std::string printed;
    char buffer[256];
    pollfd readable{output[0], POLLIN, 0};
    // The line may arrive in pieces, so reading goes on until a line end. Each wait is bounded,
    // not the sum of them.
    while (printed.find('\n') == std::string::npos && poll(&readable, 1, kReceiveSeconds * 1000) > 0) {
        ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    std::size_t at = printed.find("http://127.0.0.1:");
    std::optional<std::string> answer;
    if (at != std::string::npos) {
        Connection connection(std::stoi(printed.substr(at + 17)));
        connection.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        answer = connection.ReceiveAll();
    }
    // The child is stopped and waited for before any result is asserted, since a failed ASSERT
    // returns at once and would leave it running.
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);

    ASSERT_NE(at, std::string::npos) << printed;
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->find("\r\n\r\nhello"), std::string::npos) << *answer;
    // A process that the signal itself ended would not count as exited, so the command has to
    // handle the interrupt and return 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace tunedock::host
