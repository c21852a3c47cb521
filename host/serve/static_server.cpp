#include "host/serve/static_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "host/serve/byte_range.h"
#include "host/serve/connection_guard.h"
#include "host/serve/media_types.h"
#include "host/serve/request_path.h"
#include "host/serve/site_file.h"

namespace tunedock::host {
namespace {

// Browsers open several connections per page (media, covers, script) and keep
// them; with epoll each worker holds many of them at no cost.
constexpr unsigned kListenBacklog = 1024;
constexpr rlim_t kMostConnections = 4096;
constexpr rlim_t kDescriptorsKeptFree = 64;
// The library refuses connections past its own limit, shared out among its
// workers; twice the guard's keeps room while the guard cuts the least-sent.
constexpr unsigned kLibraryLimitFactor = 2;

struct ErrorAnswer {
    unsigned status;
    std::string_view body;
};

// Short bodies, and never a Range: an error is the same whatever was asked.
constexpr ErrorAnswer kErrorAnswers[] = {
    {MHD_HTTP_MOVED_PERMANENTLY, "Moved: the folder's address ends with a slash\n"},
    {MHD_HTTP_BAD_REQUEST, "Bad request: not a path to a file\n"},
    {MHD_HTTP_FORBIDDEN, "Forbidden: not a file inside the site folder\n"},
    {MHD_HTTP_NOT_FOUND, "Not found\n"},
    {MHD_HTTP_METHOD_NOT_ALLOWED, "Method not allowed: GET and HEAD only\n"},
    {MHD_HTTP_MISDIRECTED_REQUEST, "Misdirected request: this server serves its own host only\n"},
    {MHD_HTTP_RANGE_NOT_SATISFIABLE, "Range not satisfiable\n"},
    {MHD_HTTP_INTERNAL_SERVER_ERROR, "Internal error\n"},
};

std::atomic<int> g_stopSignal{-1};  // the running ServeFolder's eventfd

struct Site {
    std::string root;  // canonical
    std::atomic<int> port{0};
    ConnectionGuard* guard = nullptr;
};

// Messages from the library; only those from starting up are kept, as the
// reason ServeFolder gives. A client that goes away mid-answer is no news.
struct StartLog {
    std::atomic<bool> started{false};
    std::string text;
};

void KeepStartMessage(void* cls, const char* format, va_list arguments) {
    auto* log = static_cast<StartLog*>(cls);
    if (log->started.load()) return;
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    std::string_view message(line);
    while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    if (!log->text.empty()) log->text += "; ";
    log->text += message;
}

// The path reaches the handler as sent, so that a decoded NUL or control
// character can be refused instead of cutting the path short.
size_t KeepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

void AddCommonHeaders(MHD_Response* response) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache");
    MHD_add_response_header(response, MHD_HTTP_HEADER_ACCEPT_RANGES, "bytes");
}

MHD_Result QueueError(MHD_Connection* connection, unsigned status, const char* headerName = nullptr,
                      const std::string& headerValue = {}) {
    const ErrorAnswer* row = std::find_if(std::begin(kErrorAnswers), std::end(kErrorAnswers),
                                          [status](const ErrorAnswer& answer) { return answer.status == status; });
    std::string_view body = row == std::end(kErrorAnswers) ? std::string_view("Error\n") : row->body;
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_PERSISTENT);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    AddCommonHeaders(response);
    if (headerName) MHD_add_response_header(response, headerName, headerValue.c_str());
    if (status == MHD_HTTP_METHOD_NOT_ALLOWED) MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
    MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

// A validator other than the file's bytes is not kept, so If-Range can never
// match: such a request gets the whole file.
RangeChoice RangeOf(MHD_Connection* connection, std::uint64_t size) {
    if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_IF_RANGE)) return {};
    const char* header = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_RANGE);
    return header ? ChooseRange(header, size) : RangeChoice{};
}

// Sends the file from its descriptor (the library owns it from here on).
MHD_Result QueueFile(MHD_Connection* connection, const SiteFile& file) {
    RangeChoice range = RangeOf(connection, file.size);
    if (range.answer == RangeAnswer::Unsatisfiable) {
        close(file.fd);
        return QueueError(connection, MHD_HTTP_RANGE_NOT_SATISFIABLE, MHD_HTTP_HEADER_CONTENT_RANGE,
                          "bytes */" + std::to_string(file.size));
    }
    bool part = range.answer == RangeAnswer::Part;
    std::uint64_t first = part ? range.first : 0;
    std::uint64_t length = part ? range.length : file.size;
    MHD_Response* response = MHD_create_response_from_fd_at_offset64(length, file.fd, first);
    if (!response) {
        close(file.fd);
        return QueueError(connection, MHD_HTTP_INTERNAL_SERVER_ERROR);
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, MediaTypeOf(file.name));
    AddCommonHeaders(response);
    if (part) {
        std::string span = "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
                           std::to_string(file.size);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_RANGE, span.c_str());
    }
    MHD_Result queued = MHD_queue_response(connection, part ? MHD_HTTP_PARTIAL_CONTENT : MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result AnswerFile(const Site& site, MHD_Connection* connection, const char* url) {
    std::optional<std::string> target = TargetPath(url, site.port.load());
    if (!target) return QueueError(connection, MHD_HTTP_MISDIRECTED_REQUEST);
    RequestPath path = DecodeRequestPath(*target);
    if (path.verdict == PathVerdict::Bad) return QueueError(connection, MHD_HTTP_BAD_REQUEST);
    if (path.verdict == PathVerdict::Outside) return QueueError(connection, MHD_HTTP_FORBIDDEN);
    SiteFile file = OpenSiteFile(site.root, path);
    if (file.status == MHD_HTTP_MOVED_PERMANENTLY)
        return QueueError(connection, file.status, MHD_HTTP_HEADER_LOCATION, *target + "/");
    if (file.status != MHD_HTTP_OK) return QueueError(connection, static_cast<unsigned>(file.status));
    return QueueFile(connection, file);
}

// Called once the headers are in, then for each piece of a body, then once
// more; answering only at that last call keeps the connection alive.
MHD_Result Answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*, const char*,
                  size_t* uploadSize, void** state) {
    const Site& site = *static_cast<const Site*>(cls);
    site.guard->HeadArrived(connection);
    std::string_view verb(method);
    if (verb != MHD_HTTP_METHOD_GET && verb != MHD_HTTP_METHOD_HEAD)
        return QueueError(connection, MHD_HTTP_METHOD_NOT_ALLOWED);
    static int headersSeen;
    if (*state == nullptr) {
        *state = &headersSeen;
        return MHD_YES;
    }
    if (*uploadSize != 0) {
        *uploadSize = 0;  // a body on a GET means nothing here
        return MHD_YES;
    }
    return AnswerFile(site, connection, url);
}

void NoteConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    auto& guard = *static_cast<ConnectionGuard*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_CLOSED) return guard.Closed(connection);
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info) guard.Opened(connection, info->connect_fd);
}

void NoteAnswerSent(void* cls, MHD_Connection* connection, void**, MHD_RequestTerminationCode) {
    static_cast<ConnectionGuard*>(cls)->AnswerSent(connection);
}

MHD_Result MakeRoom(void* cls, const sockaddr*, socklen_t) {
    static_cast<ConnectionGuard*>(cls)->MakeRoom();
    return MHD_YES;
}

// Each open connection is a descriptor; the usual soft limit of 1024 would
// cap a server that several browsers and a load test share.
rlim_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

struct Limits {
    unsigned guard;    // held before the least-sent make room
    unsigned library;  // refused past this
};

Limits ConnectionLimits(int asked) {
    rlim_t descriptors = RaiseDescriptorLimit();
    rlim_t usable = descriptors > 2 * kDescriptorsKeptFree ? descriptors - kDescriptorsKeptFree : descriptors / 2;
    rlim_t guard = asked > 0 ? static_cast<rlim_t>(asked) : std::min(usable / kLibraryLimitFactor, kMostConnections);
    return {static_cast<unsigned>(guard), static_cast<unsigned>(std::min(usable, guard * kLibraryLimitFactor))};
}

unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 8u); }

MHD_Daemon* StartDaemon(const ServeOptions& options, Site& site, unsigned connectionLimit, StartLog& log) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(options.port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto idleSeconds = static_cast<unsigned>(options.idleSeconds);
    // The logger comes first, so that no message goes to the library's own.
    return MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG, static_cast<std::uint16_t>(options.port),
                            &MakeRoom, site.guard, &Answer, &site, MHD_OPTION_EXTERNAL_LOGGER, &KeepStartMessage, &log,
                            MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address), MHD_OPTION_THREAD_POOL_SIZE,
                            WorkerCount(), MHD_OPTION_LISTEN_BACKLOG_SIZE, kListenBacklog, MHD_OPTION_CONNECTION_LIMIT,
                            connectionLimit, MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_UNESCAPE_CALLBACK,
                            &KeepEscapes, nullptr, MHD_OPTION_NOTIFY_CONNECTION, &NoteConnection, site.guard,
                            MHD_OPTION_NOTIFY_COMPLETED, &NoteAnswerSent, site.guard, MHD_OPTION_END);
}

void WaitForStop(int stopSignal) {
    std::uint64_t count = 0;
    while (read(stopSignal, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool ServeFolder(const ServeOptions& options, const std::function<void(const std::string&)>& ready,
                 std::string& error) {
    std::error_code failure;
    if (!std::filesystem::is_directory(options.root, failure)) {
        error = options.root + ": not a folder";
        return false;
    }
    Limits limits = ConnectionLimits(options.connectionLimit);
    ConnectionGuard guard(std::chrono::seconds(options.headSeconds), limits.guard);
    Site site;
    site.root = std::filesystem::canonical(options.root, failure).string();
    site.guard = &guard;
    if (failure) {
        error = options.root + ": cannot be served: " + failure.message();
        return false;
    }
    // A browser that leaves mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    StartLog log;
    MHD_Daemon* daemon = StartDaemon(options, site, limits.library, log);
    if (!daemon) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " +
                (log.text.empty() ? "the server did not start" : log.text) + " (try --port 0 for a free one)";
        return false;
    }
    log.started = true;
    int stopSignal = eventfd(0, EFD_CLOEXEC);
    if (stopSignal < 0) {
        MHD_stop_daemon(daemon);
        error = std::string("cannot wait for a stop request: ") + std::strerror(errno);
        return false;
    }
    // A server started inside another one's run (tests do) hands the stop back when it ends.
    int outer = g_stopSignal.exchange(stopSignal);
    const MHD_DaemonInfo* bound = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    int port = bound ? bound->port : options.port;
    site.port = port;
    ready("http://127.0.0.1:" + std::to_string(port) + "/");
    WaitForStop(stopSignal);
    g_stopSignal = outer;
    MHD_stop_daemon(daemon);
    close(stopSignal);
    return true;
}

bool ParsePortNumber(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    int number = std::stoi(text);
    if (number > 65535) return false;
    port = number;
    return true;
}

void StopServing() {
    // Safe in a signal handler: an atomic load and a write.
    int stopSignal = g_stopSignal.load();
    std::uint64_t one = 1;
    if (stopSignal >= 0 && write(stopSignal, &one, sizeof one) < 0) {
        // Nothing to do: a second stop request while one is pending.
    }
}

}  // namespace tunedock::host
