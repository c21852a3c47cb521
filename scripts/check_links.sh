#!/usr/bin/env bash
# Fails when a library below module/ needs a symbol that module/ defines: the
# class's members, vtable and typeinfo have their one home in module/, and the
# layers under it offer plain functions of the player.
# Usage: scripts/check_links.sh MANIFEST
#   MANIFEST: lines "module FILE" (module/'s archives and objects) and
#   "below FILE" (the libraries that must not need them), as the build writes it.
set -euo pipefail
export LC_ALL=C
manifest=${1:?usage: check_links.sh MANIFEST}

mapfile -t module_files < <(sed -n 's/^module //p' "$manifest")
mapfile -t below_files < <(sed -n 's/^below //p' "$manifest")
((${#module_files[@]} > 0 && ${#below_files[@]} > 0)) || {
    echo "$manifest names no module/ files or no libraries below it" >&2
    exit 2
}

# Strong definitions only: inline functions, templates and the vtables of
# header-only classes are weak and defined wherever they are used.
defined=$(mktemp)
trap 'rm -f "$defined"' EXIT
nm --defined-only -P "${module_files[@]}" 2>/dev/null | awk 'NF >= 2 && $2 ~ /^[TDBRC]$/ { print $1 }' |
    sort -u >"$defined"
[ -s "$defined" ] || {
    echo "module/'s files define nothing: ${module_files[*]}" >&2
    exit 2
}

status=0
for library in "${below_files[@]}"; do
    # -A names the object of an archive: "lib.a[object.o]: symbol U".
    while read -r where symbol; do
        echo "${where%:} needs $(c++filt "$symbol"), which module/ defines"
        status=1
    done < <(nm --undefined-only -P -A "$library" 2>/dev/null | awk '{ print $1, $2 }' |
        sort -k2,2 | join -1 2 -2 1 -o 1.1,1.2 - "$defined")
done
[ "$status" -eq 0 ] && echo "no library below module/ needs a symbol of module/ (${#below_files[@]} checked)"
exit "$status"
