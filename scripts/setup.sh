#!/usr/bin/env bash
# Installs what Tunedock needs on Debian 12 (only what is missing), then
# configures and builds it into build/. Safe to run again: quick when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages, each with the reason it is here.
PACKAGES=(
    cmake ninja-build g++ pkg-config    # the build
    libgtest-dev libgmock-dev           # tests
    libbenchmark-dev                    # benchmarks
    clang libclang-rt-14-dev            # fuzz targets (libFuzzer) and the sanitizer runtime
    libfreetype-dev                     # glyph outlines and font family names
    qt6-base-dev libgl-dev              # property editor, painter device context
    fonts-liberation2                   # Liberation Sans stands in for Arial
    fonts-font-awesome                  # the Font Awesome font file for the default font folder
    rapidjson-dev                       # benchmark baseline for the icon map reader
    chromium                            # browser tests of the player script; prints the manual to PDF
    firefox-esr                         # browser tests in Gecko (WebDriver BiDi through puppeteer-core)
    webkit2gtk-driver                   # browser tests in WebKit (WebKitWebDriver through selenium-webdriver)
    xvfb xauth                          # a real X server for WebKit and the property sheet's screenshots
    xdotool                             # gives WebKit's window the keyboard's focus on that server (focus rings)
    libtag1-dev                         # tags and embedded pictures of music files
    libmp3lame-dev                      # MP3 encoding of the demo's media
    libmicrohttpd-dev                   # the host's preview server (epoll, many idle clients)
    nginx-light wrk                     # load benchmark of the preview server against a reference server
    clang-format clang-tidy             # code style and lint over the tracked sources
    lintian dpkg-dev file man-db        # the Debian package, its checks and the manual page
    bash-completion                     # the shell completion's helpers
    libavformat-dev libavcodec-dev      # decoding audio at publish: durations, peaks, loudness
    libswresample-dev libavutil-dev
    libebur128-dev                      # EBU R 128 loudness and true peak
    libxxhash-dev                       # the analysis cache's content keys (XXH3-128 of each file)
    ffmpeg                              # the analysis fixtures and the reference figures they are checked against
    esbuild                             # bundling and minifying the player script at build time
    pulseaudio pulseaudio-utils         # a null sink as the browsers' speakers, recorded to measure what is heard
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
# Node.js may come from Debian or from elsewhere; only its commands matter.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# npm packages, each folder's from its lock file when that changed: at the root
# ESLint and Prettier (the web side's checks), in tests/browser/ the browser
# tests' drivers and axe-core.
for folder in . tests/browser; do
    stamp=$folder/node_modules/.package-lock.json
    if [ ! -f "$stamp" ] || [ "$folder/package-lock.json" -nt "$stamp" ]; then
        (cd "$folder" && npm ci --no-audit --no-fund)
    fi
done

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
