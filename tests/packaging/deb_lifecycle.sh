#!/usr/bin/env bash
# Installs the .deb on this machine with apt, starts the installed program the
# way the menu does, then purges the package and checks that its files are
# gone. Root only. Whatever happens, the package and any package apt pulled in
# for it are purged again on exit, so the machine is left as it was found.
#
# usage: deb_lifecycle.sh DEB
set -euo pipefail

deb=$(realpath "$1")
skip=77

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
installed_packages() {
  dpkg-query --show --showformat='${db:Status-Abbrev} ${binary:Package}\n' |
    awk '$1 !~ /^u/ && $1 !~ /^.n/ {print $2}' | sort
}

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
packages_before=$work/packages.before
installed_packages >"$packages_before"
app_pid=

cleanup() {
  local rc=$? added
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  status=$(package_status)
  if [ -n "$status" ] && [[ $status != un* ]]; then
    echo "cleanup: purging wiretools (status '$status')"
    apt_get purge wiretools >/dev/null || dpkg --purge wiretools || rc=1
  fi
  added=$(comm -13 "$packages_before" <(installed_packages) | grep -v '^wiretools\(:.*\)\?$' || true)
  if [ -n "$added" ]; then
    echo "cleanup: purging what apt installed for the package: ${added//$'\n'/ }"
    # shellcheck disable=SC2086 # one package name a word
    apt_get purge $added >/dev/null || rc=1
  fi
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
apt_get install "$deb" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get install did not install the package"
}
[[ $(package_status) == ii* ]] || fail "wiretools is not installed after apt-get install (status '$(package_status)')"
for f in "${package_files[@]}"; do
  [ -e "$f" ] || fail "$f is missing after the install"
done

# What the menu runs: the Exec= line of the installed entry, found on PATH.
desktop=/usr/share/applications/wiretools.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
launch_env=(env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8)
# shellcheck disable=SC2016 # expanded by the inner shell
resolved=$("${launch_env[@]}" sh -c 'command -v "$1"' sh "${command[0]}") ||
  fail "Exec=$exec_line: '${command[0]}' is not on PATH"
[ "$resolved" = /usr/bin/wiretools ] || fail "Exec=$exec_line runs $resolved, not /usr/bin/wiretools"

echo "== start on the offscreen platform"
"${launch_env[@]}" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "${command[@]}" >"$work/offscreen.log" 2>&1 &
app_pid=$!
sleep 2
if ! kill -0 "$app_pid" 2>/dev/null; then
  app_rc=0
  wait "$app_pid" || app_rc=$?
  app_pid=
  cat "$work/offscreen.log" >&2
  fail "the installed program ended within 2 s on the offscreen platform (status $app_rc)"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# On a real X server through the xcb plugin of qt6-qpa-plugins, where it can
# be seen that the window is mapped with its caption.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  echo "== start on X (Xvfb)"
  caption='导线换算程序 作者：Zanderpol'
  # shellcheck disable=SC2016 # expanded by the inner shell
  show_window='
    "$@" >"$LOG" 2>&1 &
    pid=$!
    rc=0
    timeout 15 xdotool search --sync --onlyvisible --name "^$CAPTION\$" >/dev/null || rc=$?
    kill -0 "$pid" 2>/dev/null || rc=2
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit "$rc"'
  if ! "${launch_env[@]}" LOG="$work/xcb.log" CAPTION="$caption" XDG_RUNTIME_DIR="$work" \
      xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
      bash -c "$show_window" show-window "${command[@]}"; then
    cat "$work/xcb.log" >&2
    fail "the installed program showed no window captioned '$caption' on X within 15 s"
  fi
else
  echo "(xvfb-run or xdotool missing: window check on X left out)"
fi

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
