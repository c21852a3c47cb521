// A static file server for a published site, on 127.0.0.1 only.
#pragma once

#include <functional>
#include <string>

namespace tunedock::host {

struct ServeOptions {
    std::string root;         // the site folder
    int port = 8000;          // 0 picks a free port
    int idleSeconds = 10;     // a connection that sends or takes nothing for this long is closed
    int headSeconds = 10;     // a request's head must arrive whole within this long
    int connectionLimit = 0;  // held before the least-sent make room; 0: as the descriptors allow
};

// Binds, calls ready with the address ("http://127.0.0.1:PORT/") once
// listening, then serves until Stop is called from another thread or a
// signal handler. False and a message when the folder or port is unusable.
bool ServeFolder(const ServeOptions& options, const std::function<void(const std::string& address)>& ready,
                 std::string& error);

// A port number from 0 to 65535, digits only.
bool ParsePortNumber(const std::string& text, int& port);

// Ends a running ServeFolder.
void StopServing();

}  // namespace tunedock::host
