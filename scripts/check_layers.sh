#!/usr/bin/env bash
# What the build's include roots cannot see. Each folder's library reaches only
# the folders it links (docs/architecture.md), so an include against the layers
# fails to compile; a path that climbs out of its own folder ("../core/x.h")
# would get round that, so folders include each other by their top-level name only.
set -euo pipefail
cd "$(dirname "$0")/.."

if git grep -nE '^\s*#\s*include\s*["<][^">]*\.\./' -- '*.cpp' '*.h'; then
    echo "folders include each other by their top-level name, never by ../"
    exit 1
fi
echo "includes name folders by their top-level name"
