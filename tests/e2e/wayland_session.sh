# Shared by the tests on Qt's wayland platform: the checks that skip where a
# tool is missing, the D-Bus session of the test's own, the work dir and the
# processes ended on exit, and the program started and watched over AT-SPI.
# shellcheck shell=bash
# shellcheck disable=SC2154 # program and work are set by the sourcing script

wayland_session_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# require_wayland TOOL...: exits 77 (a skip) unless every TOOL and Qt's wayland
# platform plugin are installed.
require_wayland() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed" >&2
      exit 77
    fi
  done
  if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "SKIP: Qt's wayland platform plugin is not installed (qt6-wayland)" >&2
    exit 77
  fi
}

# wayland_session "$@": runs the script again, with the same arguments, in a
# D-Bus session of its own, which the compositor, the accessibility bus and the
# program share; then $work, a fresh dir, and $pids, the processes to end on
# exit, last started first ended, after the command $session_closing if set.
wayland_session() {
  /usr/bin/python3 -c 'import dbus' 2>/dev/null || { echo "SKIP: python3-dbus is not installed" >&2; exit 77; }
  if [ -z "${WIRETOOLS_E2E_BUS:-}" ] || [ "$WIRETOOLS_E2E_BUS" != "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    # shellcheck disable=SC2016 # expanded in the new session
    exec dbus-run-session -- bash -c \
      'WIRETOOLS_E2E_BUS=$DBUS_SESSION_BUS_ADDRESS exec bash "$0" "$@"' "$0" "$@"
  fi
  # The window's texts are UTF-8; tools print them only in a UTF-8 locale.
  export LC_ALL=C.UTF-8
  work=$(mktemp -d)
  pids=()
  trap finish EXIT
  trap 'exit 143' TERM INT HUP
}
finish() {
  local i
  [ -z "${session_closing:-}" ] || "$session_closing"
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for i in "${pids[@]}"; do
    wait "$i" 2>/dev/null || true
  done
  rm -rf "$work"
}

# bus_has NAME: whether NAME has an owner on the session bus.
bus_has() {
  /usr/bin/python3 -c 'import sys, dbus; sys.exit(not dbus.SessionBus().name_has_owner(sys.argv[1]))' "$1"
}
# await_compositor WHAT SOCKET BUS_NAME TRIES LOG: waits, TRIES times 0.2 s,
# until the compositor, the last of $pids, listens on SOCKET and owns BUS_NAME
# (the interface the test drives it by), which then is WAYLAND_DISPLAY. Where
# it does not, the test is skipped with LOG's end: a desktop that cannot start
# here says nothing of the program.
await_compositor() {
  local what=$1 socket=$2 name=$3 tries=$4 log=$5 i
  for ((i = 0; i < tries; i++)); do
    [ ! -S "$XDG_RUNTIME_DIR/$socket" ] || ! bus_has "$name" || break
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.2
  done
  if [ ! -S "$XDG_RUNTIME_DIR/$socket" ] || ! bus_has "$name"; then
    echo "SKIP: $what did not start: $(tail -n 20 "$log")" >&2
    exit 77
  fi
  export WAYLAND_DISPLAY=$socket
}

atspi() { /usr/bin/python3 "$wayland_session_here/atspi_control.py" wiretools "$@"; }
# eventually WANTED COMMAND...: COMMAND's output once it is WANTED, or after 10 s.
eventually() {
  local wanted=$1 now i
  shift
  for ((i = 0; i < 50; i++)); do
    now=$("$@" 2>/dev/null) || true
    [ "$now" != "$wanted" ] || break
    sleep 0.2
  done
  echo "$now"
}

# start_program: $program in the background as $app_pid, on the wayland
# platform with its accessibility on; fails the test when its window does not
# come up. Where $start_focus is set, also checks that the focus starts in the
# first field (where keys can reach the window).
start_program() {
  rm -f "$work/opened"
  env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 \
    "$program" 2>"$work/stderr" &
  app_pid=$!
  pids+=("$app_pid")
  if ! atspi wait text '漆包线 线径mm ф' 20; then
    echo "FAIL the window did not come up: $(cat "$work/stderr")"
    exit 1
  fi
  if [ -n "${start_focus:-}" ]; then
    check "the window starts with the focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" \
      '漆包线 线径mm ф'
  fi
}
