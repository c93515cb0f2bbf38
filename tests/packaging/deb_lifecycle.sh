#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Installs the .deb on this machine with apt, starts the installed program the
# way the menu does, then purges the package and checks that its files are
# gone. Root only. Whatever happens, the package is purged again on exit, and
# so are the packages apt installed for it that nothing else needs by then;
# what else was installed meanwhile stays.
#
# usage: deb_lifecycle.sh DEB
set -euo pipefail

deb=$(realpath "$1")
# shellcheck source=../support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
skip=$x_session_skip_status
x_session_wm=none
x_session_skip_without_tools
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed" >&2; exit "$skip"; }

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package needs root (run as root, as CI does, to test it)"
  exit "$skip"
fi
[ -f "$deb" ] || {
  echo "FAIL: no package at $deb" >&2
  exit 1
}

# One install at a time on this machine, also across build trees.
lock_dir=/run/lock
[ -w "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/wiretools-deb-lifecycle.lock"
flock --timeout 240 9

package_status() { dpkg-query --show --showformat='${db:Status-Abbrev}' wiretools 2>/dev/null || true; }

mapfile -t package_files < <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')
status=$(package_status)
if [ -n "$status" ] && [[ $status != un* ]] && [[ $status != ?n* ]]; then
  echo "SKIP: wiretools is already installed here (status '$status'); not replacing it"
  exit "$skip"
fi
for f in "${package_files[@]}"; do
  if [ -e "$f" ]; then
    echo "SKIP: $f exists without the package (a 'cmake --install'?); dpkg would overwrite it"
    exit "$skip"
  fi
done

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=120 "$@"
}

work=$(mktemp -d)
# What apt installs for the package besides it, as apt itself reports it.
pulled_in=$work/pulled-in
: >"$pulled_in"

# simulated ACTION ARGS...: the packages apt-get would install (Inst) or
# remove (Remv, Purg), one a line, as apt's simulation names them.
simulated() {
  local action=$1
  shift
  apt_get -s "$@" 2>/dev/null | awk -v action="$action" '$1 == action { print $2 }' | sort -u
}

# Purges those packages of the pulled-in list that apt would now remove as no
# longer needed, and only when purging them removes nothing else.
purge_pulled_in() {
  local unneeded others
  [ -s "$pulled_in" ] || return 0
  mapfile -t unneeded < <(comm -12 "$pulled_in" <(simulated Remv autoremove))
  [ ${#unneeded[@]} -gt 0 ] || return 0
  others=$(comm -13 <(printf '%s\n' "${unneeded[@]}") \
    <(simulated Purg purge "${unneeded[@]}"; simulated Remv purge "${unneeded[@]}") | sort -u)
  if [ -n "$others" ]; then
    echo "cleanup: not purging ${unneeded[*]}: that would also remove ${others//$'\n'/ }" >&2
    return 1
  fi
  echo "cleanup: purging what apt installed for the package: ${unneeded[*]}"
  apt_get purge "${unneeded[@]}" >/dev/null
}

cleanup() {
  local rc=$?
  # The program and its X server.
  x_session_stop
  status=$(package_status)
  if [ -n "$status" ] && [[ $status != un* ]]; then
    echo "cleanup: purging wiretools (status '$status')"
    apt_get purge wiretools >/dev/null || dpkg --purge wiretools || rc=1
  fi
  purge_pulled_in || rc=1
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== apt-get install ${deb##*/}"
# Written down before the install, so that an interrupted install is cleaned
# up too; apt marks these as installed automatically.
simulated Inst install "$deb" | grep -v -x wiretools >"$pulled_in" || true
apt_get install "$deb" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get install did not install the package"
}
[[ $(package_status) == ii* ]] || fail "wiretools is not installed after apt-get install (status '$(package_status)')"
for f in "${package_files[@]}"; do
  [ -e "$f" ] || fail "$f is missing after the install"
done
# Only what apt marked as installed for the package: not one that something
# else installed by hand meanwhile.
comm -12 "$pulled_in" <(apt-mark showauto | sort -u) >"$work/pulled-in.auto"
mv "$work/pulled-in.auto" "$pulled_in"
if [ -s "$pulled_in" ]; then
  echo "apt installed for it: $(tr '\n' ' ' <"$pulled_in")"
fi

# What the menu runs: the Exec= line of the installed entry, found on PATH.
desktop=/usr/share/applications/wiretools.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
launch_env=(env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8)
# shellcheck disable=SC2016 # expanded by the inner shell
resolved=$("${launch_env[@]}" sh -c 'command -v "$1"' sh "${command[0]}") ||
  fail "Exec=$exec_line: '${command[0]}' is not on PATH"
[ "$resolved" = /usr/bin/wiretools ] || fail "Exec=$exec_line runs $resolved, not /usr/bin/wiretools"

# On a private X server (Xvfb, no window manager) through the xcb plugin of
# qt6-qpa-plugins: the installed program shows its window with its caption.
echo "== start on X (Xvfb)"
x_session_dir=$work/x
mkdir -p "$x_session_dir"
x_session_start || fail "no X session for the installed program"
caption='导线换算程序 作者：Zanderpol'
"${launch_env[@]}" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" BROWSER=true \
  "${command[@]}" >"$work/xcb.log" 2>&1 &
app_pid=$!
x_session_pids+=("$app_pid")
if ! x_session_find_window "^$caption\$" >/dev/null; then
  cat "$work/xcb.log" >&2
  fail "the installed program showed no window captioned '$caption' on X"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the installed program ended after showing its window"
x_session_stop

echo "== apt-get purge wiretools"
apt_get purge wiretools >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get purge failed"
}
[ -z "$(package_status)" ] || [[ $(package_status) == un* ]] ||
  fail "wiretools is still known to dpkg after the purge (status '$(package_status)')"
for f in "${package_files[@]}"; do
  [ ! -e "$f" ] || fail "$f is still there after the purge"
done
echo "installed, started, shown and removed cleanly"
