#!/bin/sh
# Runs a command under its own Xvfb server. The server picks a free display
# and reports it on a descriptor (-displayfd), so parallel runs never race
# for one; the server is ended however the command ends.
set -eu
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 2400x2000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
# Blocks until the server has opened its display (or exited without one).
read -r number <"$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$number" "$@"
