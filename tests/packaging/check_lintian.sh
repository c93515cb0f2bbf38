#!/usr/bin/env bash
# Runs lintian on the upload, as a Debian reviewer would: the .changes with
# the source package and both binary packages, with the pedantic and
# informational tags too. Any error or warning fails, and so does an override
# without a comment that gives its reason. Skips (77) where lintian is not
# installed.
#
# usage: check_lintian.sh CHANGES
set -euo pipefail

changes=$1
skip=77

if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is not installed (scripts/packages.txt lists it under testing)"
  exit "$skip"
fi
[ -f "$changes" ] || {
  echo "FAIL: no upload at $changes" >&2
  exit 1
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# lintian exits non-zero for errors only; warnings are read from its output.
# --tag-display-limit 0: every instance, not the first few of each tag.
# stderr carries its own notes (such as running as root) and is kept apart.
rc=0
report=$(lintian --pedantic --info --tag-display-limit 0 --show-overrides "$changes" 2>/dev/null) || rc=$?
echo "$report"
if [ "$rc" -gt 1 ]; then
  fail "lintian itself failed (status $rc)"
fi
complaints=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$complaints" ] || fail "lintian reports errors or warnings:
$complaints"

# Overrides live in debian/; each tag in one needs a comment above it.
source_dir=$(dirname "$0")/../..
for overrides in "$source_dir"/debian/source/lintian-overrides "$source_dir"/debian/*.lintian-overrides; do
  [ -f "$overrides" ] || continue
  uncommented=$(awk '/^#/ { commented = 1; next } /^[[:space:]]*$/ { commented = 0; next }
                     { if (!commented) print; }' "$overrides")
  [ -z "$uncommented" ] || fail "lintian overrides in ${overrides#"$source_dir"/} without a comment giving the reason:
$uncommented"
done

[ "$failures" -eq 0 ] || exit 1
echo "lintian: no error or warning on ${changes##*/}"
