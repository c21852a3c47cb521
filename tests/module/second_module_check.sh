#!/usr/bin/env bash
# A module built with another sample media host, driven by the same host:
# every answer must come from the module that --module names.
# Usage: second_module_check.sh HOST_EXE FIRST_MODULE SOURCE_DIR WORK_DIR
set -euo pipefail
host_exe=$1 first=$2 source_dir=$3 work=$4
other_host=media.example.org
build="$work/build"

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTUNEDOCK_SAMPLE_MEDIA_HOST="$other_host" -DTUNEDOCK_BUILD_TESTS=OFF -DTUNEDOCK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target tunedock_module -j "${TUNEDOCK_CHECK_JOBS:-4}" >/dev/null
second="$build/bin/libtunedock.so"

project="$work/player.tunedock"
site="$work/site"
rm -rf "$project" "$site"
fonts=(--font-awesome "$source_dir/tests/fixtures/icons/font-awesome/")

fail() { echo "FAIL: $*" >&2; exit 1; }
names_only_other() {  # what, file
    grep -q "$other_host" "$2" || fail "$1 does not name $other_host"
    if grep -q 'media\.example\.com' "$2"; then fail "$1 names the first module's host"; fi
}

"$host_exe" --module "$second" new "$project" >/dev/null
for what in show "emit html" "emit assets"; do
    # shellcheck disable=SC2086
    "$host_exe" --module "$second" $what "$project" >"$work/out.txt" || fail "$what exited with $?"
    names_only_other "$what" "$work/out.txt"
done
"$host_exe" --module "$second" publish "$project" "$site" --quiet || fail "publish exited with $?"
names_only_other "the published page" "$site/index.html"

for what in "svg:play" "iconmap:Font Awesome" "glyph:Font Awesome:play" "family:Font Awesome"; do
    "$host_exe" --module "$first" emit "$what" "$project" "${fonts[@]}" >"$work/first.txt"
    "$host_exe" --module "$second" emit "$what" "$project" "${fonts[@]}" >"$work/second.txt"
    [ -s "$work/first.txt" ] || fail "emit $what printed nothing"
    cmp -s "$work/first.txt" "$work/second.txt" || fail "emit $what differs between the two modules"
done
echo "the second module answered every command"
