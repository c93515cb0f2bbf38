#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Installs the .deb with dpkg into a root of its own, with a dpkg database of
# its own, starts the installed program the way the menu does (on this
# machine's libraries), then purges the package and checks that its files are
# gone and nothing else is left. The machine's own installed state is never
# read or changed, so any number of build trees run this at once. Root only
# (dpkg sets the files' owners). Installing with apt, dependencies and all, is
# for piuparts and autopkgtest in scripts/fresh-test.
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

work=$(mktemp -d)
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# Its own root and database; dependencies are this machine's libraries, which
# the build needed anyway.
private_dpkg() { dpkg --root="$root" --force-depends "$@"; }
package_status() { { private_dpkg --status wiretools 2>/dev/null || true; } | sed -n 's/^Status: //p'; }

mapfile -t package_files < <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')

cleanup() {
  local rc=$?
  # The program and its X server.
  x_session_stop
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

echo "== dpkg --root ROOT --install ${deb##*/}"
private_dpkg --install "$deb" >"$work/dpkg.log" 2>&1 || {
  cat "$work/dpkg.log" >&2
  fail "dpkg did not install the package"
}
[ "$(package_status)" = "install ok installed" ] ||
  fail "wiretools is not installed after dpkg --install (status '$(package_status)')"
for f in "${package_files[@]}"; do
  [ -e "$root$f" ] || fail "$f is missing after the install"
done

# What the menu runs: the Exec= line of the installed entry, found on PATH.
desktop=$root/usr/share/applications/wiretools.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
launch_env=(env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$work" LANG=C.UTF-8)
# shellcheck disable=SC2016 # expanded by the inner shell
resolved=$("${launch_env[@]}" sh -c 'command -v "$1"' sh "${command[0]}") ||
  fail "Exec=$exec_line: '${command[0]}' is not on PATH"
[ "$resolved" = "$root/usr/bin/wiretools" ] || fail "Exec=$exec_line runs $resolved, not the installed /usr/bin/wiretools"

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

echo "== dpkg --root ROOT --purge wiretools"
private_dpkg --purge wiretools >"$work/dpkg.log" 2>&1 || {
  cat "$work/dpkg.log" >&2
  fail "dpkg --purge failed"
}
status=$(package_status)
[ -z "$status" ] || [[ $status == *not-installed ]] ||
  fail "wiretools is still known to dpkg after the purge (status '$status')"
# Nothing of the package is left, not even a directory it made.
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o ! -path . ! -path ./var ! -path ./var/lib -print)
[ -z "$left" ] || fail "left after the purge:
$left"
echo "installed, started, shown and removed cleanly"
