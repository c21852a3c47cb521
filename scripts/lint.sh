#!/usr/bin/env bash
# Fails on any tracked C++ source that the committed .clang-format would
# change, or in which clang-tidy (the committed .clang-tidy) finds anything.
# Usage: scripts/lint.sh BUILD_DIR   (a configured build with compile_commands.json)
# TUNEDOCK_LINT_JOBS sets how many clang-tidy processes run at once (all cores unless told).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${TUNEDOCK_LINT_JOBS:-$(nproc)}

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fixtures/')
echo "== format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy on $jobs jobs"
# Only translation units of the tree; headers through HeaderFilterRegex.
# A unit this build does not compile (the fuzz targets outside a fuzz build)
# has no compile command to check it with: it is named, not checked.
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$')
mapfile -t built < <(python3 -c 'import json, sys; [print(e["file"]) for e in json.load(open(sys.argv[1]))]' \
    "$build/compile_commands.json")
mapfile -t skipped < <(printf '%s\n' "${units[@]/#/$PWD/}" | grep -vxFf <(printf '%s\n' "${built[@]}") || true)
((${#skipped[@]} == 0)) || echo "not in $build, so not checked: ${skipped[*]#$PWD/}"
# run-clang-tidy takes each name as a pattern: anchor it and escape its dots.
mapfile -t patterns < <(printf '%s\n' "${units[@]/#/$PWD/}" | sed 's/[].[^$*+?(){}|\\]/\\&/g; s/^/^/; s/$/$/')
# -Wno-error: a -Werror build (TUNEDOCK_WERROR) leaves warnings to the compiler, not to clang-tidy.
run-clang-tidy-14 -quiet -p "$build" -j "$jobs" -extra-arg=-Wno-error "${patterns[@]}" >"$build/clang-tidy.log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E '(warning|error):' | sort -u
    echo "clang-tidy found problems; all of them are in $build/clang-tidy.log" >&2
    exit 1
}
echo "clean"
