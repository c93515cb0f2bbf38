# The session of an end-to-end test of the real program, X11 or Wayland alike.
#
# A test starts with
#
#   source "$(dirname "$0")/e2e_session.sh"
#   e2e_session "$@"
#
# (after `set -euo pipefail`, and after any require_tools / require_wayland,
# which skip it with status 77). e2e_session runs the script again, with the
# same arguments, inside a session of its own: $work, a fresh directory that
# holds the test's HOME, XDG_RUNTIME_DIR, XDG_CACHE_HOME, XDG_CONFIG_HOME and
# XDG_DATA_HOME, all set before its D-Bus session bus starts, and that bus,
# listening in $work/runtime. A service the bus starts on request (the
# accessibility bus a desktop asks for, dconf, a portal) inherits that
# environment, so it too keeps its sockets in $work and nothing listens at a
# path another test shares; on exit it is ended with the test's own processes.
#
# Then, in the session:
#   pids+=($!)                  a process the test started, ended on exit (last
#                               started, first ended), after $session_closing
#   start_a11y_bus              the accessibility bus, unless a desktop started it
#   atspi ARGS...               atspi_control.py on the program (see its usage)
#   toplevels_now               how many top-level windows the program shows
#   press_until_closed CMD...   CMD (a key for the open box) until it closes
#   await_toplevels N WHAT      waits until it shows N, reading nothing else:
#                               the way to wait for a box to close, since a
#                               reader that walks into a closing box makes Qt
#                               warn on the program's standard error
#   eventually WANTED CMD...    CMD's output once it is WANTED, or after 30 s;
#                               then with CMD's standard error
#   wait_until SECONDS CMD...   (tests/support/x_session.sh) CMD until it succeeds
#   check DESC ACTUAL EXPECTED [DETAIL]   one line, ok or FAIL; counts failures
#   record_opener, requests     the recording xdg-open of tests/support
#   wait_for_end, expect_end    the program's end, its requests and its stderr
#   e2e_result WHERE            the verdict; exits 1 when a check failed
# shellcheck shell=bash
# shellcheck disable=SC2154 # program and app_pid are set by the sourcing script
# shellcheck disable=SC2034 # windows_alone, failures are for the sourcing script

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/x_session.sh
source "$e2e_here/../support/x_session.sh"
# shellcheck source=../support/recording_opener.sh
source "$e2e_here/../support/recording_opener.sh"

# require_tools TOOL...: exits 77 (a skip) unless every TOOL, the accessibility
# bus and python3-dbus are installed.
require_tools() {
  local tool
  for tool in dbus-run-session dbus-daemon /usr/bin/python3 /usr/libexec/at-spi-bus-launcher "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed" >&2
      exit 77
    fi
  done
  /usr/bin/python3 -c 'import dbus' 2>/dev/null || { echo "SKIP: python3-dbus is not installed" >&2; exit 77; }
}

# require_wayland TOOL...: require_tools, and Qt's wayland platform plugin.
require_wayland() {
  require_tools "$@"
  if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "SKIP: Qt's wayland platform plugin is not installed (qt6-wayland)" >&2
    exit 77
  fi
}

# The session bus of the test: a session bus's policy, listening in the
# runtime directory, the services of the system's service directories.
e2e_bus_config() {
  cat <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$1</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

e2e_session() {
  if [ -z "${WIRETOOLS_E2E_BUS:-}" ] || [ "$WIRETOOLS_E2E_BUS" != "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/wiretools-e2e.XXXXXX")
    mkdir -p "$work/home" "$work/cache" "$work/config" "$work/data"
    mkdir -m 700 "$work/runtime"
    export WIRETOOLS_E2E_WORK=$work HOME=$work/home XDG_RUNTIME_DIR=$work/runtime \
      XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
    e2e_bus_config "$XDG_RUNTIME_DIR" >"$work/session-bus.conf"
    # No display of the caller's: the test starts its own, and a service the
    # bus starts must not announce itself on the caller's.
    unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
    # shellcheck disable=SC2016 # expanded in the new session
    exec dbus-run-session --config-file="$work/session-bus.conf" -- bash -c \
      'WIRETOOLS_E2E_BUS=$DBUS_SESSION_BUS_ADDRESS exec bash "$0" "$@"' "$0" "$@"
  fi
  work=$WIRETOOLS_E2E_WORK
  # The window's texts are UTF-8; xprop, xdotool and Python print them only
  # in a UTF-8 locale.
  export LC_ALL=C.UTF-8
  x_session_dir=$work/x
  mkdir -p "$x_session_dir"
  pids=()
  failures=0
  trap e2e_finish EXIT
  trap 'exit 143' TERM INT HUP
}

# The processes of the session that the test did not start itself: those the
# bus started, which carry WIRETOOLS_E2E_WORK in their environment. Not this
# shell, nor dbus-run-session and its bus (this shell's parent and its other
# child), which end once this shell has.
e2e_strays() {
  local file pid ppid
  while read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    case $pid in "$$" | "$PPID" | "$BASHPID") continue ;; esac
    ppid=$(awk '{ sub(/.*\) /, ""); print $2 }' "/proc/$pid/stat" 2>/dev/null) || continue
    [ -z "$ppid" ] || [ "$ppid" = "$PPID" ] || echo "$pid"
  done < <(grep -lsaxzF "WIRETOOLS_E2E_WORK=$work" /proc/[0-9]*/environ)
}
e2e_no_strays() { [ -z "$(e2e_strays)" ]; }

e2e_finish() {
  local status=$? i
  trap - EXIT
  [ -z "${session_closing:-}" ] || "$session_closing"
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for i in "${pids[@]}"; do
    wait "$i" 2>/dev/null || true
  done
  x_session_stop
  # shellcheck disable=SC2046 # pids
  kill $(e2e_strays) 2>/dev/null || true
  if ! wait_until 5 e2e_no_strays; then
    # shellcheck disable=SC2046 # pids
    kill -KILL $(e2e_strays) 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}

# bus_has NAME: whether NAME has an owner on the session bus.
bus_has() {
  /usr/bin/python3 -c 'import sys, dbus; sys.exit(not dbus.SessionBus().name_has_owner(sys.argv[1]))' "$1"
}

# start_a11y_bus: the accessibility bus, started as a desktop starts it (the
# session bus activates it) unless it runs already; fails when it does not
# come up within 30 s.
start_a11y_bus() {
  bus_has org.a11y.Bus ||
    /usr/bin/python3 -c 'import dbus; dbus.SessionBus().start_service_by_name("org.a11y.Bus")' \
      >"$work/a11y.log" 2>&1 || true
  wait_until 30 bus_has org.a11y.Bus || {
    echo "waited 30 s for the accessibility bus (org.a11y.Bus); it did not come up: $(cat "$work/a11y.log")" >&2
    exit 1
  }
}

# await_compositor WHAT SOCKET BUS_NAME SECONDS LOG: waits until the
# compositor, the last of $pids, listens on SOCKET and owns BUS_NAME (the
# interface the test drives it by), which then is WAYLAND_DISPLAY. Where it
# does not, the test is skipped with LOG's end: a desktop that cannot start
# here says nothing of the program.
compositor_up() {
  [ -S "$XDG_RUNTIME_DIR/$1" ] && { [ -z "$2" ] || bus_has "$2"; }
}
compositor_settled() { ! kill -0 "${pids[-1]}" 2>/dev/null || compositor_up "$@"; }
await_compositor() {
  local what=$1 socket=$2 name=$3 seconds=$4 log=$5
  wait_until "$seconds" compositor_settled "$socket" "$name" || true
  if ! compositor_up "$socket" "$name"; then
    echo "SKIP: $what did not start: $(tail -n 20 "$log")" >&2
    exit 77
  fi
  export WAYLAND_DISPLAY=$socket
}

atspi() { /usr/bin/python3 "$e2e_here/atspi_control.py" wiretools "$@"; }
toplevels_now() { atspi toplevels 2>/dev/null || echo none; }
toplevels_are() { [ "$(toplevels_now)" = "$1" ]; }
# await_toplevels N WHAT: waits up to 20 s until the program shows N top-level
# windows; prints "closed" when it does, and what it shows when not.
await_toplevels() {
  if wait_until 20 toplevels_are "$1"; then
    echo closed
  else
    echo "still $(toplevels_now) windows, 20 s after $2"
  fi
}

# press_until_closed COMMAND...: COMMAND (a key for the box now open) until the
# box has closed or the program has ended, three times at most, 10 s apart;
# prints "closed" when it has. A compositor activates a new window a moment
# after it maps, and a key it gets before goes to the window below, which
# the box blocks: on a loaded machine that key is lost, and a user presses
# it again.
box_closed_or_program_gone() { program_gone || toplevels_are "$windows_alone"; }
press_until_closed() {
  local i
  for i in 1 2 3; do
    "$@"
    if wait_until 10 box_closed_or_program_gone; then
      echo closed
      return 0
    fi
    echo "-- the box still open 10 s after try $i of: $*" >&2
  done
  echo "still $(toplevels_now) windows after three tries of: $*"
}

# eventually WANTED COMMAND...: COMMAND's output once it is WANTED, or after
# 30 s its last; then the standard error of its last run goes to the test's.
# The deadline bounds a failure only: on a loaded machine, with the program
# under a sanitizer, an answer can take seconds.
# Before each run, the command $eventually_first if set.
eventually() {
  local wanted=$1 now deadline
  shift
  deadline=$((${EPOCHREALTIME//[!0-9]/} + 30000000))
  while :; do
    [ -z "${eventually_first:-}" ] || "$eventually_first"
    now=$("$@" 2>"$work/eventually.err") || true
    [ "$now" != "$wanted" ] || break
    if [ "${EPOCHREALTIME//[!0-9]/}" -ge "$deadline" ]; then
      echo "-- waited 30 s for '$wanted' from: $*; the last answer's standard error: $(cat "$work/eventually.err")" >&2
      break
    fi
    sleep 0.2
  done
  echo "$now"
}

check() {  # check DESCRIPTION ACTUAL EXPECTED [DETAIL]
  if [ "$2" == "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: got '$2', expected '$3'${4:+ ($4)}"
    failures=$((failures + 1))
  fi
}

record_opener() { recording_opener_install "$work"; }
requests() { recording_opener_requests; }

program_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
# wait_for_end: waits up to 20 s for the program ($app_pid) to end and sets
# end_status to its exit status, or to "running". Not in a command
# substitution: only this shell can wait for its child.
wait_for_end() {
  end_status=running
  if wait_until 20 program_gone; then
    end_status=0
    wait "$app_pid" || end_status=$?
  fi
}

# expect_end NAME REQUESTS: the program ($app_pid) ends within 20 s with status
# 0, having asked for the vendor address REQUESTS times and written nothing to
# standard error ($work/stderr).
expect_end() {
  wait_for_end
  check "$1: exit status" "$end_status" 0
  recording_opener_settle || true
  check "$1: requests to open the vendor address" "$(requests)" "$2"
  if [ "$2" != 0 ]; then
    check "$1: the address asked for" "$(sort -u "$work/opened")" http://www.grelk.example
  fi
  check "$1: standard error" "$(cat "$work/stderr")" ""
}

# check_box_over_window WHAT TOP: the box now open (WHAT names it) is centred
# on the program's window and below the window's top, on a screenshot that the
# caller's screenshot NAME function takes as $work/NAME.ppm (WHAT with its
# blanks as underscores), measured against $work/window.ppm, the window alone
# and active. Rows above TOP (a shell's panel) are left out. Waits up to 10 s
# until the box is drawn and placed, past the desktop's animation of a new
# window: found at the same place on two screenshots in a row.
box_placement() {
  local previous=$placement
  screenshot "$1" 2>"$work/placement.err" || true
  if placement=$(/usr/bin/python3 "$e2e_here/screen_boxes.py" \
    "$work/window.ppm" "$work/$1.ppm" "$2" 2>"$work/placement.err"); then
    [ "$placement" = "$previous" ]
    return
  fi
  placement="not found: $(cat "$work/placement.err")"
  return 1
}
check_box_over_window() {
  local what=$1 top=$2 offset below name=${1// /_}
  placement="not found"
  wait_until 10 box_placement "$name" "$top" || true
  echo "-- $what: $(echo "$placement" | tr '\n' ' ')"
  offset=$(echo "$placement" | awk '$1 == "offset" { print ($2 >= -2 && $2 <= 2) ? "centred" : "off centre by " $2 }')
  check "the $what is centred on the window" "$offset" centred
  below=$(echo "$placement" | awk '$1 == "offset" { print ($3 > 0) ? "over the window" : "at " $3 " px from the window top" }')
  check "the $what is over the window, below its caption" "$below" "over the window"
}

# e2e_result WHERE: the verdict. Before exiting 1, the command $e2e_keep if
# set (to copy screenshots out of $work, which goes on exit).
e2e_result() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed $1"
    [ -z "${e2e_keep:-}" ] || "$e2e_keep"
    exit 1
  fi
  echo "all checks passed $1"
}

# start_wayland_program: $program in the background as $app_pid, on the
# wayland platform with its accessibility on; fails the test when its window
# does not come up. Where $start_focus is set, also checks that the focus
# starts in the first field (where keys can reach the window). Sets
# windows_alone, the top-level windows it shows without a box.
start_wayland_program() {
  : >"$work/opened"
  : >"$work/stderr"
  if [ -n "${protocol_log:-}" ]; then
    # The client's protocol log apart from the rest of its standard error,
    # which stays checked: libwayland starts each of its lines with the time
    # in brackets.
    env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 \
      WAYLAND_DEBUG=client "$program" \
      2> >(awk -v protocol="$protocol_log" -v rest="$work/stderr" \
        '/^\[ *[0-9]+\.[0-9]+\] / { print >protocol; next } { print >rest; fflush(rest) }') &
  else
    env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 \
      "$program" 2>"$work/stderr" &
  fi
  app_pid=$!
  pids+=("$app_pid")
  if ! atspi wait text '漆包线 线径mm ф' 20; then
    echo "FAIL the window did not come up: $(cat "$work/stderr")"
    exit 1
  fi
  windows_alone=$(toplevels_now)
  if [ -n "${start_focus:-}" ]; then
    check "the window starts with the focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" \
      '漆包线 线径mm ф'
  fi
}
