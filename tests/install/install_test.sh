#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a person would:
# the installed program's --version, help and demo (which must publish what
# the build tree's demo publishes), a tiny host built against the installed
# CMake package and pkg-config file, then the Debian package and lintian.
# usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

arch=$(gcc -print-multiarch)
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log"

echo "== layout"
for file in bin/tunedock "lib/$arch/tunedock/libtunedock.so" "lib/$arch/tunedock/libtunedock.pdf" \
    include/tunedock/extension.h share/man/man1/tunedock.1 share/bash-completion/completions/tunedock \
    share/doc/tunedock/README.md share/doc/tunedock/LICENSE "lib/$arch/cmake/Tunedock/TunedockConfig.cmake" \
    "lib/$arch/pkgconfig/tunedock.pc"; do
    [ -e "$prefix/$file" ] || fail "missing $file"
done
cmp "$source_dir/include/tunedock/extension.h" "$prefix/include/tunedock/extension.h" || fail "the header differs"
# No installed text (config files, the .pc, the completion) names the build
# tree, and no binary carries a run path (debug information may name sources).
if grep -rlIF "$build_dir" "$prefix" >"$work/named"; then fail "files naming the build tree: $(cat "$work/named")"; fi
for binary in "$prefix/bin/tunedock" "$prefix/lib/$arch/tunedock/libtunedock.so"; do
    if readelf -d "$binary" | grep -E 'RPATH|RUNPATH'; then fail "$binary carries a run path"; fi
done

echo "== the installed program"
installed="$prefix/bin/tunedock"
"$installed" --version | tee "$work/version"
grep -q "^Tunedock " "$work/version" || fail "--version does not name Tunedock"
grep -qF "$prefix/lib/$arch/tunedock/libtunedock.so" "$work/version" || fail "--version does not name the installed module"
"$installed" -V >/dev/null
"$installed" help publish | grep -q -- "--breakpoints" || fail "help publish does not list --breakpoints"
MANWIDTH=80 man -l "$prefix/share/man/man1/tunedock.1" >"$work/man.txt" 2>"$work/man.err"
[ ! -s "$work/man.err" ] || fail "man -l warned: $(cat "$work/man.err")"

echo "== the installed demo publishes what the build tree's demo publishes"
(cd "$work" && "$installed" demo installed-site --quiet)
(cd "$work" && "$build_dir/bin/tunedock" demo built-site --quiet)
diff -r "$work/built-site" "$work/installed-site" || fail "the installed demo published other files"

echo "== a host built against the installed package"
cmake -S "$source_dir/tests/install/tiny_host" -B "$work/tiny" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/tiny" >/dev/null
"$work/tiny/tiny_host" | grep -q '^<div id="\$ID\$"' || fail "the tiny host got no markup"
cflags=$(PKG_CONFIG_PATH="$prefix/lib/$arch/pkgconfig" pkg-config --cflags tunedock | xargs)
[ "$(realpath "${cflags#-I}")" = "$prefix/include" ] || fail "pkg-config names $cflags, not $prefix/include"

echo "== the Debian package"
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^Tunedock \([0-9.]*\).*/\1/p' "$work/version" | head -1)
deb="$build_dir/tunedock_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
dpkg-deb -f "$deb" Package Version Depends Recommends | tee "$work/control"
grep -q "^Depends: .*libc6" "$work/control" || fail "dependencies were not computed from the libraries"
grep -q "^Recommends: fonts-font-awesome, fonts-liberation2" "$work/control" || fail "recommends are missing"
dpkg-deb -x "$deb" "$work/root"
[ -e "$work/root/usr/lib/$arch/tunedock/libtunedock.so" ] || fail "the package lacks the module"
[ -e "$work/root/usr/share/doc/tunedock/copyright" ] || fail "the package lacks the copyright file"
"$work/root/usr/bin/tunedock" --version | grep -qF "$work/root/usr/lib/$arch/tunedock/libtunedock.so" ||
    fail "the packaged program does not find its module"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1 | { grep -v "root privileges" || true; } | tee "$work/lintian"
echo "install test: passed"
