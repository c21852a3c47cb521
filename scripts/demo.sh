#!/usr/bin/env bash
# The main job: set up, then make a player project and show it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mkdir -p demo
build/bin/tunedock new --force demo/player.tunedock
build/bin/tunedock show demo/player.tunedock
