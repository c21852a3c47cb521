#!/usr/bin/env bash
# Fails on any tracked C++ source that the committed .clang-format would
# change, or in which clang-tidy (the committed .clang-tidy) finds anything.
# Usage: scripts/lint.sh BUILD_DIR   (a configured build with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${TUNEDOCK_LINT_JOBS:-$(nproc)}

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fixtures/')
echo "== format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# Only translation units of the tree; headers through HeaderFilterRegex.
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$')
run-clang-tidy-14 -quiet -p "$build" -j "$jobs" "${units[@]/#/$PWD/}" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u | head -50
    echo "clang-tidy found problems; all of them are in $build/clang-tidy.log" >&2
    exit 1
}
echo "clean"
