#!/usr/bin/env bash
# What apt would install with the package on a machine that lacks the link
# opener: a simulation (apt-get -s, no root, nothing changes) against a copy
# of dpkg's status with xdg-utils and the package removed, with
# --no-install-recommends, as minimal images install. Skips (77) where apt
# knows no xdg-utils to install (no package lists).
#
# usage: check_apt_install.sh DEB WORK_DIR
set -euo pipefail

deb=$(realpath "$1")
work=$2
skip=77

candidate=$(apt-cache policy xdg-utils 2>/dev/null | sed -n 's/^ *Candidate: //p')
if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
  echo "SKIP: apt has no candidate for xdg-utils (run apt-get update)"
  exit "$skip"
fi
[ -f "$deb" ] || {
  echo "FAIL: no package at $deb" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
status=$work/status
awk -v RS= -v ORS='\n\n' '!/^Package: (xdg-utils|wiretools)\n/' /var/lib/dpkg/status >"$status"
if grep -q '^Package: xdg-utils$' "$status"; then
  echo "FAIL: could not remove xdg-utils from the copy of dpkg's status" >&2
  exit 1
fi

if ! plan=$(apt-get -s -q --no-install-recommends -o Dir::State::status="$status" \
              install "$deb" 2>&1); then
  echo "$plan" >&2
  echo "FAIL: apt cannot install the package here" >&2
  exit 1
fi
if ! grep -q '^Inst xdg-utils ' <<<"$plan"; then
  echo "$plan" >&2
  echo "FAIL: without xdg-utils, installing the package does not bring it in" >&2
  exit 1
fi
echo "without xdg-utils, apt installs it with the package:"
grep '^Inst ' <<<"$plan"
