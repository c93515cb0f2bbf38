#!/usr/bin/env bash
# Runs lintian on the built package; any error or warning fails, and so does
# an override without a comment that gives its reason. Skips (77) where
# lintian is not installed.
#
# usage: check_lintian.sh DEB
set -euo pipefail

deb=$1
skip=77

if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is not installed (scripts/packages.txt lists it under testing)"
  exit "$skip"
fi
[ -f "$deb" ] || {
  echo "FAIL: no package at $deb" >&2
  exit 1
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# lintian exits non-zero for errors only; warnings are read from its output.
# --no-tag-display-limit: every instance, not the first few of each tag.
# stderr carries its own notes (such as running as root) and is kept apart.
rc=0
report=$(lintian --no-tag-display-limit --show-overrides "$deb" 2>/dev/null) || rc=$?
echo "$report"
if [ "$rc" -gt 1 ]; then
  fail "lintian itself failed (status $rc)"
fi
complaints=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$complaints" ] || fail "lintian reports errors or warnings:
$complaints"

# An override ships in the package; each tag in it needs a comment above it.
overrides=$(dpkg-deb --fsys-tarfile "$deb" |
  tar -xOf - ./usr/share/lintian/overrides/wiretools 2>/dev/null || true)
if [ -n "$overrides" ]; then
  uncommented=$(awk '/^#/ { commented = 1; next } /^[[:space:]]*$/ { commented = 0; next }
                     { if (!commented) print; }' <<<"$overrides")
  [ -z "$uncommented" ] || fail "lintian overrides without a comment giving the reason:
$uncommented"
fi

[ "$failures" -eq 0 ] || exit 1
echo "lintian: no error or warning on ${deb##*/}"
