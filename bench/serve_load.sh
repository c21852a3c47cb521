#!/usr/bin/env bash
# Load on `tunedock serve` beside nginx serving the same folder, in one run:
# wrk sends the same requests to both (the page, and a media file with a
# Range header as a seeking player does) and the figures are printed side by
# side. Everything stays on 127.0.0.1.
#
#   bench/serve_load.sh [BUILD_DIR]     (default: build)
#
# TUNEDOCK_LOAD_REQUESTS (20000) and TUNEDOCK_LOAD_CONNECTIONS (200) change the load.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
host="$build/bin/tunedock"
requests=${TUNEDOCK_LOAD_REQUESTS:-20000}
connections=${TUNEDOCK_LOAD_CONNECTIONS:-200}
wrk_threads=4
# The server's own worker count, so nginx gets as many processes.
workers=$(nproc)
((workers < 2)) && workers=2
((workers > 8)) && workers=8

for tool in "$host" nginx wrk python3; do
    command -v "$tool" >/dev/null || { echo "serve_load: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tunedock-serve-load-XXXXXX")
server_pid=""
nginx_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A real published site: the demo's page, script, covers and tracks; the
# largest track is the one a seeking player asks 64 KB of.
"$host" demo "$work/site" --quiet >/dev/null
media=$(cd "$work/site" && ls -S media/* | head -n 1)

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for_port() {
    for _ in $(seq 100); do
        python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $1), 1)" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "serve_load: nothing listens on 127.0.0.1:$1" >&2
    return 1
}

# nginx as the current user, everything it writes under the work folder.
nginx_port=$(free_port)
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<EOF
daemon off;
worker_processes $workers;
user $(id -un) $(id -gn);
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 4096; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/site;
        add_header Cache-Control no-cache;
    }
}
EOF
nginx -p "$work/nginx" -e "$work/nginx/logs/error.log" -c "$work/nginx/nginx.conf" &
nginx_pid=$!

"$host" serve "$work/site" --port 0 >"$work/serve.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q 'http://127.0.0.1:' "$work/serve.out" && break; sleep 0.1; done
server_port=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/serve.out" | head -n 1 | sed 's/.*://')
[ -n "$server_port" ] || { echo "serve_load: tunedock serve did not start: $(cat "$work/serve.out")" >&2; exit 1; }
wait_for_port "$server_port"
wait_for_port "$nginx_port"

# Each wrk thread stops after its share of the requests and leaves a mark;
# wrk itself runs for its whole duration unless interrupted, so the script
# interrupts it once every thread has stopped, and wrk then reports the time
# the run really took.
cat >"$work/count.lua" <<'EOF'
local threads = 0
function setup(thread)
    threads = threads + 1
    thread:set("id", threads)
end
local limit, marks, answered = 0, "", 0
function init(args) limit, marks = tonumber(args[1]), args[2] end
function response(status, headers, body)
    answered = answered + 1
    if answered == limit then
        io.open(marks .. "/stopped." .. id, "w"):close()
        wrk.thread:stop()
    end
end
function done(summary, latency, requests)
    local e = summary.errors
    io.write(string.format("RESULT %d %d %d %d %d\n", summary.requests, summary.duration,
        latency:percentile(50), latency:percentile(99), e.connect + e.read + e.write + e.status + e.timeout))
end
EOF

# run PORT PATH [HEADER] [REQUESTS] -> "requests duration_us p50_us p99_us errors"
run() {
    local port=$1 path=$2 header=${3:-} count=${4:-$requests}
    local marks="$work/marks"
    rm -rf "$marks" && mkdir "$marks"
    local args=(-t "$wrk_threads" -c "$connections" -d 120s --timeout 5s -s "$work/count.lua")
    [ -n "$header" ] && args+=(-H "$header")
    wrk "${args[@]}" "http://127.0.0.1:$port$path" -- $((count / wrk_threads)) "$marks" >"$work/wrk.out" &
    local wrk_pid=$!
    while (($(ls "$marks" | wc -l) < wrk_threads)) && kill -0 "$wrk_pid" 2>/dev/null; do sleep 0.002; done
    kill -INT "$wrk_pid" 2>/dev/null || true
    wait "$wrk_pid" || true
    sed -n 's/^RESULT //p' "$work/wrk.out"
}

declare -A results
targets=("page|/|" "media with Range|/$media|Range: bytes=0-65535")
for target in "${targets[@]}"; do
    IFS='|' read -r name path header <<<"$target"
    for server in tunedock nginx; do
        port=$server_port
        [ "$server" = nginx ] && port=$nginx_port
        run "$port" "$path" "$header" 2000 >/dev/null  # warm up
        results["$name|$server"]=$(run "$port" "$path" "$header")
    done
done

echo "$requests requests at $connections connections, $wrk_threads wrk threads; $workers server workers and nginx processes"
printf '%-18s %-9s %9s %11s %9s %9s %7s\n' target server requests "requests/s" "p50 ms" "p99 ms" errors
verdict=0
for target in "${targets[@]}"; do
    IFS='|' read -r name _ _ <<<"$target"
    declare -A rate
    for server in tunedock nginx; do
        read -r count duration p50 p99 errors <<<"${results["$name|$server"]}"
        rate[$server]=$(python3 -c "print(round($count / ($duration / 1e6)))")
        printf '%-18s %-9s %9d %11d %9.2f %9.2f %7d\n' "$name" "$server" "$count" "${rate[$server]}" \
            "$(python3 -c "print($p50 / 1000)")" "$(python3 -c "print($p99 / 1000)")" "$errors"
        if [ "$server" = tunedock ]; then
            ((errors == 0)) || { echo "  aim missed: $errors errors" ; verdict=1; }
            ((p99 < 50000)) || { echo "  aim missed: 99th percentile not under 50 ms"; verdict=1; }
        fi
    done
    ratio=$(python3 -c "print(f'{${rate[tunedock]} / ${rate[nginx]}:.2f}')")
    echo "  tunedock / nginx throughput: $ratio"
    python3 -c "import sys; sys.exit(0 if ${rate[tunedock]} * 2 >= ${rate[nginx]} else 1)" ||
        { echo "  aim missed: under half of nginx's throughput"; verdict=1; }
done

# Clients that hold connections by sending a request's head one byte at a
# time: while 5,000 of them drip a byte every 2 s, fresh fetches of the page
# are timed. The tunedock server cuts a head that takes over 10 s and, when
# full, the connections that sent the least.
cat >"$work/drip.py" <<'EOF'
import resource, socket, sys, time
port, dripping = int(sys.argv[1]), int(sys.argv[2])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, dripping + 1000), hard))
head = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Drip: " + b"x" * 64
clients = []
for _ in range(dripping):
    try:
        clients.append(socket.create_connection(("127.0.0.1", port), 5))
    except OSError:
        pass
def drip(byte):
    for client in clients:
        try:
            client.send(head[byte:byte + 1])
        except OSError:
            pass
def fetch():
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), 3) as s:
            s.settimeout(3)
            s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            answer = b""
            while True:
                part = s.recv(65536)
                if not part:
                    break
                answer += part
        return time.monotonic() - start if answer.startswith(b"HTTP/1.1 200") else None
    except OSError:
        return None
times = []
for byte in range(10):
    drip(byte)
    time.sleep(1)
    times.append(fetch())
    time.sleep(1)
answered = [t for t in times if t is not None and t < 1]
slowest = max((t for t in times if t is not None), default=float("nan"))
print(f"{len(clients)} {len(answered)} {len(times)} {slowest * 1000:.1f}")
EOF
dripping=${TUNEDOCK_DRIP_CLIENTS:-5000}
echo
echo "$dripping clients dripping one byte of a request's head every 2 s for 20 s; a fresh fetch of the page every 2 s"
printf '%-9s %9s %22s %11s\n' server connected "answered within 1 s" "slowest ms"
for server in tunedock nginx; do
    port=$server_port
    [ "$server" = nginx ] && port=$nginx_port
    read -r connected answered fetches slowest <<<"$(python3 "$work/drip.py" "$port" "$dripping")"
    printf '%-9s %9d %17d of %2d %11s\n' "$server" "$connected" "$answered" "$fetches" "$slowest"
    if [ "$server" = tunedock ] && ((answered < fetches)); then
        echo "  aim missed: a fetch among the dripping clients was not answered within 1 s"
        verdict=1
    fi
done

if ((verdict == 0)); then
    echo "aims met: no errors, 99th percentile under 50 ms, at least half of nginx's throughput, every fetch among dripping clients answered within 1 s"
fi
exit $verdict
