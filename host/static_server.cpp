/*
 * Serves one folder over HTTP on the loopback address. ServeFolder checks the folder, sets up
 * media types, mount point and handlers, binds the port, then stores the server in g_running and
 * reports its URL before it blocks in the accept loop. A request has to pass InsideRoot before
 * httplib looks for its file under the mount point. StopServing reaches the server through
 * g_running alone and does nothing while that is null.
 */
#include "host/static_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>

namespace tunedock::host {
namespace {

struct MediaType {
    const char* extension;
    const char* type;
};

// What a published player site holds.
const MediaType kMediaTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"mp3", "audio/mpeg"},
    {"m4a", "audio/mp4"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"png", "image/png"},
    {"gif", "image/gif"},
    {"svg", "image/svg+xml"},
    {"pdf", "application/pdf"},
};

std::atomic<httplib::Server*> g_running{nullptr};

// True when the decoded request path names something inside root, links
// followed: ".." segments and links that lead out of the site are refused.
bool InsideRoot(const std::filesystem::path& root, const std::string& requestPath) {
    // The leading slash has to go: joining root with an absolute path would drop root altogether.
    std::filesystem::path relative = std::filesystem::path(requestPath).relative_path();
    for (const auto& segment : relative)
        if (segment == "..") return false;
    std::error_code failure;
    std::filesystem::path target = std::filesystem::weakly_canonical(root / relative, failure);
    if (failure) return false;
    // Compared segment by segment, not as text: with root /srv/site, the target /srv/site2/a stops
    // at "site" against "site2" and is refused, though its text begins with the root's.
    auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end();
}

}  // namespace

// Blocks while serving. When it returns false, error is set and ready has not been called.
bool ServeFolder(const ServeOptions& options, const std::function<void(const std::string&)>& ready,
                 std::string& error) {
    std::error_code failure;
    if (!std::filesystem::is_directory(options.root, failure)) {
        error = options.root + ": not a folder";
        return false;
    }
    httplib::Server server;
    for (const MediaType& row : kMediaTypes) {
        std::string upper = row.extension;
        // Extensions are matched by exact case, so "MP3" is registered beside "mp3"; "Mp3" matches
        // neither row.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        server.set_file_extension_and_mimetype_mapping(row.extension, row.type);
        server.set_file_extension_and_mimetype_mapping(upper, row.type);
    }
    // The mount point refuses paths that climb out of the folder ("..").
    if (!server.set_mount_point("/", options.root)) {
        error = options.root + ": cannot be served";
        return false;
    }
    std::filesystem::path root = std::filesystem::canonical(options.root, failure);
    server.set_pre_routing_handler([root](const httplib::Request& request, httplib::Response& response) {
        if (InsideRoot(root, request.path)) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 403;
        response.set_content("Forbidden: outside the site folder\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // With no-cache a browser must ask again before it reuses a stored copy, so a republished page
    // shows on reload.
    server.set_file_request_handler(
        [](const httplib::Request&, httplib::Response& response) { response.set_header("Cache-Control", "no-cache"); });
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port < 0) {
            error = "cannot listen on 127.0.0.1";
            return false;
        }
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (in use? try --port 0 for a free one)";
        return false;
    }
    // Set before ready runs, so StopServing can find the server from then on; the port is already
    // bound, so the URL holds the real number even when port 0 was asked for.
    g_running = &server;
    ready("http://127.0.0.1:" + std::to_string(port) + "/");
    server.listen_after_bind();
    g_running = nullptr;
    return true;
}

bool ParsePortNumber(const std::string& text, int& port) {
    // At most five digits keeps stoi within int (99999 at worst). Signs and spaces are refused,
    // "0" passes, and port is left alone on failure.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    int number = std::stoi(text);
    if (number > 65535) return false;
    port = number;
    return true;
}

void StopServing() {
    if (httplib::Server* server = g_running.load()) server->stop();
}

}  // namespace tunedock::host
