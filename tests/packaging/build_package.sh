#!/usr/bin/env bash
# Builds the source and binary packages with scripts/package into OUT_DIR,
# without the package's own test run (this tree's tests cover it) and without
# installing anything. Skips (77) where dpkg-buildpackage or debhelper is not
# installed. Extra arguments are VAR=VALUE settings for the build's
# environment (umask=NNN sets the umask).
#
# usage: build_package.sh REPO OUT_DIR WORK_DIR [VAR=VALUE...]
set -euo pipefail

repo=$1
out_dir=$2
work=$3
shift 3

for tool in dpkg-buildpackage dh git; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (dpkg-dev, debhelper, git)"
    exit 77
  }
done
git -C "$repo" rev-parse --git-dir >/dev/null 2>&1 || {
  echo "SKIP: $repo is not a git checkout; scripts/package builds what git has"
  exit 77
}

settings=()
for setting in "$@"; do
  case $setting in
    umask=*) umask "${setting#umask=}" ;;
    *) settings+=("$setting") ;;
  esac
done
rm -rf "$out_dir" "$work"
mkdir -p "$out_dir" "$work"
log=$work/package.log
if ! env TMPDIR="$work" DEB_BUILD_OPTIONS=nocheck "${settings[@]}" \
     "$repo/scripts/package" --no-install "$out_dir" >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "FAIL: scripts/package failed (log: $log)" >&2
  exit 1
fi
tail -n 12 "$log"
