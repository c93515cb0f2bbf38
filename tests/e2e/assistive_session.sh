# A session of its own for the assistive-technology tests, made before
# anything in it starts: a private HOME, XDG_RUNTIME_DIR, XDG_CACHE_HOME and
# XDG_CONFIG_HOME, a D-Bus session bus, the accessibility bus on it, and an
# X display (Xvfb) with openbox. Every step waits for what it needs to be
# there, never for a time. Sourced; the caller traps assistive_session_stop.
# shellcheck shell=bash

# For e2e_strays: what the session's buses start on their own is found by
# the session's mark in its environment.
# shellcheck source=e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

assistive_session_pids=()
assistive_session_dir=

assistive_session_stop() {
  local i
  for ((i = ${#assistive_session_pids[@]} - 1; i >= 0; i--)); do
    kill "${assistive_session_pids[i]}" 2>/dev/null || true
  done
  for i in "${assistive_session_pids[@]}"; do
    wait "$i" 2>/dev/null || true
  done
  assistive_session_pids=()
  # What the buses started (the registry, Orca's helpers) ends too, before its
  # directory goes: one still writing there would make the removal fail.
  if [ -n "$assistive_session_dir" ]; then
    # shellcheck disable=SC2046 # pids
    kill $(e2e_strays) 2>/dev/null || true
    if ! wait_until 5 e2e_no_strays; then
      # shellcheck disable=SC2046 # pids
      kill -KILL $(e2e_strays) 2>/dev/null || true
    fi
  fi
  if [ -n "$assistive_session_dir" ] && [ -z "${WIRETOOLS_KEEP_SESSION:-}" ]; then
    rm -rf "$assistive_session_dir"
  fi
}

# Runs a program of the session in the background; stopped newest first.
assistive_session_run() {
  "$@" &
  assistive_session_pids+=($!)
}

# Starts a server and sets assistive_session_line to the line it writes to
# fd 3 once it accepts clients (its address, its display).
assistive_session_address() {  # NAME SECONDS COMMAND...
  local name=$1 seconds=$2 fifo=$assistive_session_dir/$1.fifo
  shift 2
  mkfifo "$fifo"
  "$@" 3>"$fifo" >"$assistive_session_dir/$name.log" 2>&1 &
  assistive_session_pids+=($!)
  if ! read -r -t "$seconds" assistive_session_line <"$fifo"; then
    echo "waited $seconds s for $name to accept clients; it did not: $(cat "$assistive_session_dir/$name.log")" >&2
    return 1
  fi
  rm -f "$fifo"
}

a11y_bus_answers() {
  /usr/bin/python3 -c '
import sys, dbus
bus = dbus.SessionBus()
address = bus.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
dbus.bus.BusConnection(str(address))' 2>/dev/null
}

wm_manages_display() {
  local root own
  root=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  root=${root##*window id # }
  own=$(xprop -id "$root" _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  [ "${own##*window id # }" = "$root" ]
}

# The tools a session needs, and those the caller names: exits 77 (a skip)
# saying which is missing.
assistive_session_need() { require_tools Xvfb openbox xprop "$@"; }

# step DESCRIPTION COMMAND...: one line, ok or FAIL as COMMAND succeeds;
# counts the failures.
failures=0
step() {
  local description=$1
  shift
  if "$@"; then
    echo "ok   $description"
  else
    echo "FAIL $description"
    failures=$((failures + 1))
  fi
}

# The AT-SPI driver of the assistive tests.
driver() { /usr/bin/python3 "$e2e_here/atspi_assistive.py" "$@"; }

assistive_session_start() {
  assistive_session_dir=$(mktemp -d)
  work=$assistive_session_dir
  export WIRETOOLS_E2E_WORK=$assistive_session_dir
  export HOME=$assistive_session_dir/home
  export XDG_RUNTIME_DIR=$assistive_session_dir/runtime
  export XDG_CACHE_HOME=$assistive_session_dir/cache
  export XDG_CONFIG_HOME=$assistive_session_dir/config
  export XDG_DATA_HOME=$assistive_session_dir/data
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
    QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING AT_SPI_BUS_ADDRESS SESSION_MANAGER
  export QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 NO_AT_BRIDGE=0
  assistive_session_address session-bus 20 \
    dbus-daemon --session --nofork --nopidfile --print-address=3 || return 1
  export DBUS_SESSION_BUS_ADDRESS=$assistive_session_line
  assistive_session_run /usr/libexec/at-spi-bus-launcher --launch-immediately \
    >"$assistive_session_dir/a11y-bus.log" 2>&1
  if ! wait_until 20 a11y_bus_answers; then
    echo "waited 20 s for the accessibility bus; it did not answer: $(cat "$assistive_session_dir/a11y-bus.log")" >&2
    return 1
  fi
  assistive_session_address xvfb 20 \
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -dpi 96 -nolisten tcp || return 1
  export DISPLAY=:$assistive_session_line
  assistive_session_run openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
    >"$assistive_session_dir/openbox.log" 2>&1
  if ! wait_until 20 wm_manages_display; then
    echo "waited 20 s for openbox to manage $DISPLAY; it did not: $(cat "$assistive_session_dir/openbox.log")" >&2
    return 1
  fi
}
