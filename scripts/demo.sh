#!/usr/bin/env bash
# The main job: set up and build, then publish the demo site into demo/site.
# With --serve, also serve it on http://127.0.0.1:8000/ until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build/bin/tunedock demo demo/site "$@"
