#!/usr/bin/env bash
# Two builds of the same tree give the same packages bit for bit: FIRST_DIR
# holds the packages of one build; this builds them again in another
# directory, later, under umask 002, another time zone and locale, and
# compares every .deb. Skips (77) as build_package.sh does.
#
# usage: check_reproducible.sh REPO FIRST_DIR OUT_DIR WORK_DIR
set -euo pipefail

repo=$1
first=$2
out_dir=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)

mapfile -t debs < <(cd "$first" && ls -- *.deb 2>/dev/null)
[ "${#debs[@]}" -ge 2 ] || {
  echo "FAIL: the first build left ${#debs[@]} .deb files in $first, expected the package and its -dbgsym" >&2
  exit 1
}
status=0
bash "$here/build_package.sh" "$repo" "$out_dir" "$work" umask=002 TZ=Pacific/Kiritimati \
  LC_ALL=C.UTF-8 >/dev/null || status=$?
[ "$status" -eq 0 ] || exit "$status"

failures=0
for deb in "${debs[@]}"; do
  if [ ! -f "$out_dir/$deb" ]; then
    echo "FAIL: the second build made no $deb" >&2
    failures=$((failures + 1))
  elif ! cmp -s "$first/$deb" "$out_dir/$deb"; then
    echo "FAIL: $deb differs between the two builds:" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$first/$deb" "$out_dir/$deb" | head -n 80 >&2 || true
    else
      diff <(dpkg-deb --contents "$first/$deb") <(dpkg-deb --contents "$out_dir/$deb") >&2 || true
    fi
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "identical in two builds: $(cd "$out_dir" && sha256sum -- "${debs[@]}")"
