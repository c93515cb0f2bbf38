# Shared by the scripts: the package lists, installing what is missing, building.
# shellcheck shell=bash

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# The codename of the release this machine runs (bookworm, trixie), from
# os-release; the package list marks the lines that only one release needs.
release_codename() (
  VERSION_CODENAME=""
  # shellcheck disable=SC1091 # the machine's own file
  [ ! -r /etc/os-release ] || . /etc/os-release
  echo "${VERSION_CODENAME:-unknown}"
)

# package_list SECTION...: the packages that scripts/packages.txt lists under
# [SECTION], for each section named. A line "CODENAME: package" belongs to
# that release only; an unmarked line to every release.
package_list() {
  local sections=" $* "
  awk -v sections="$sections" -v release="$(release_codename)" '
    { sub(/#.*/, ""); gsub(/[[:space:]]/, "") }
    /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
    /^[a-z]+:/ {
      if (substr($0, 1, index($0, ":") - 1) != release) next
      $0 = substr($0, index($0, ":") + 1)
    }
    $0 != "" && index(sections, " " section " ") { print }
  ' "$repo_root/scripts/packages.txt"
}

# missing_packages PACKAGE...: those that are not on the machine, asked of
# dpkg in one call. Installed, and also only waiting for triggers or for
# configuring to finish, is on the machine: apt-get would not install those.
missing_packages() {
  [ $# -gt 0 ] || return 0
  local present
  present=$(dpkg-query --show --showformat='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null |
    awk '$1 ~ /^.[itWF]/ { print $2 }' || true)
  local pkg
  for pkg in "$@"; do
    grep -qxF "$pkg" <<<"$present" || echo "$pkg"
  done
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300 "$@"
}

# apt-get update, waiting up to 300 s for a lock another apt or dpkg holds
# (the lock timeout above covers dpkg's lock, not the package lists' own).
apt_update() {
  local deadline=$((SECONDS + 300)) out
  until out=$(apt_get update 2>&1); do
    if grep -q 'Could not get lock' <<<"$out" && [ "$SECONDS" -lt "$deadline" ]; then
      echo "apt-get update: another apt holds the lock; waiting"
      sleep 5
      continue
    fi
    printf '%s\n' "$out" >&2
    return 1
  done
  printf '%s\n' "$out"
}

# install_missing_packages [SECTION...]: installs what the sections (all of
# them unless named) list and the machine lacks; no Recommends.
install_missing_packages() {
  local sections=("$@") wanted missing
  [ ${#sections[@]} -gt 0 ] || sections=(run build test)
  mapfile -t wanted < <(package_list "${sections[@]}")
  mapfile -t missing < <(missing_packages "${wanted[@]}")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt_update
    apt_get install --no-install-recommends "${missing[@]}"
  fi
}

# build_jobs: how many compilers and tests run at once.
build_jobs() { nproc 2>/dev/null || echo 2; }

# configure_and_build BUILD_DIR [cmake args...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$repo_root" -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(build_jobs)"
}
