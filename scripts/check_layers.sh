#!/usr/bin/env bash
# Fails when a source folder includes a folder above it: the arrows of
# docs/architecture.md, as data. Each row: a folder and the top-level folders
# its sources may include ("contract" is <tunedock/extension.h>).
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [platform]="platform"
    [core]="core platform"
    [icons]="icons core platform"
    [output]="output icons core platform"
    [publish]="publish core platform"
    [preview]="preview core platform"
    [import]="import core platform"
    [analysis]="analysis platform"
    [ui]="ui import icons core platform"
    [module]="module ui import icons output publish preview core platform"
    [host]="host platform"
)

status=0
for folder in "${!allowed[@]}"; do
    [ -d "$folder" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "$file includes $target/, which $folder/ may not include: ${line#*:}"
            status=1
        fi
    done < <(git grep -E '^#include "[^/"]+/' -- "$folder/*.cpp" "$folder/*.h" || true)
    if git grep -n '#include "\.\./' -- "$folder/*.cpp" "$folder/*.h"; then
        echo "folders include each other by their top-level name, never by ../"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "includes follow the layers"
exit "$status"
