#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program under one X11 window manager on Xvfb, as a new user meets
# it: keys typed the moment the window maps land in TxtWireD; after the
# notice and the print failure box the next key lands there again; a window manager that offers
# minimise anyway gives the window a taskbar entry while it is minimised; both
# exits end the program with status 0, one request to open the vendor address
# and nothing on standard error. Results are read over AT-SPI.
# Usage: desktop_e2e.sh openbox|mutter|xfwm4 PATH/TO/wiretools   (runs itself in a D-Bus session of its own)
set -euo pipefail

x_session_wm=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
x_session_skip_without_tools
for tool in dbus-run-session xdotool wmctrl /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done
/usr/bin/python3 -c 'import dbus' 2>/dev/null || { echo "SKIP: python3-dbus is not installed" >&2; exit 77; }
# The accessibility bus and the program's session bus are the test's own.
if [ -z "${WIRETOOLS_E2E_BUS:-}" ] || [ "$WIRETOOLS_E2E_BUS" != "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  # shellcheck disable=SC2016 # expanded in the new session
  exec dbus-run-session -- bash -c \
    'WIRETOOLS_E2E_BUS=$DBUS_SESSION_BUS_ADDRESS exec bash "$0" "$@"' "$0" "$@"
fi
# The window's texts are UTF-8; xprop and xdotool print them only in a UTF-8 locale.
export LC_ALL=C.UTF-8

trap x_session_stop EXIT
trap 'exit 143' TERM INT HUP
x_session_start || exit $?
work=$x_session_dir
echo "-- $x_session_wm on $DISPLAY"

# shellcheck source=program_checks.sh
source "$here/program_checks.sh"

record_opener

# A desktop session's own runtime directory.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
x_session_run /usr/libexec/at-spi-bus-launcher --launch-immediately
a11y_bus_up() {
  /usr/bin/python3 -c 'import sys, dbus; sys.exit(not dbus.SessionBus().name_has_owner("org.a11y.Bus"))'
}
wait_until 20 a11y_bus_up || { echo "waited 20 s for the accessibility bus (org.a11y.Bus); it did not come up" >&2; exit 1; }

atspi() { /usr/bin/python3 "$here/atspi_control.py" wiretools "$@"; }
# The notice comes at the 22nd tick. On a slow machine it can come before
# the checks that wait for it; until then, one that comes up is closed, so
# that it does not take the focus the earlier checks look at.
# A box's caption is the application title alone.
box_id() { x_session_named_windows '^导线换算程序$' | head -n 1; }
# wait_for_box SECONDS: the id of the box shown within SECONDS, or nothing.
wait_for_box() {
  local id=
  # shellcheck disable=SC2317 # called by wait_until
  box_shown() { id=$(box_id); [ -n "$id" ]; }
  wait_until "$1" box_shown || true
  echo "$id"
}
notice_expected=0
close_early_notice() {
  [ "$notice_expected" = 0 ] || return 0
  local id
  id=$(box_id)
  [ -n "$id" ] || return 0
  echo "-- closing the notice that came up early, $((SECONDS - started)) s after the start"
  xdotool windowactivate --sync "$id" key Return 2>/dev/null || true
  atspi gone 'alert message' '导线换算程序' 10 >/dev/null || true
}
# `eventually WANTED cmd...`: the first answer equal to WANTED within 10 s, or the last one.
eventually() {
  local wanted=$1 now i
  shift
  for ((i = 0; i < 50; i++)); do
    close_early_notice
    now=$("$@" 2>/dev/null) || true
    [ "$now" != "$wanted" ] || break
    sleep 0.2
  done
  echo "$now"
}
x_focus() { xdotool getwindowfocus 2>/dev/null || true; }
net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null || true; }
has_state() { net_state "$1" | grep -q "$2"; }

# start_program [type]: starts it with its standard error in $work/stderr and,
# with "type", types "0.5" and Enter the moment its window is mapped; sets
# app_pid and window.
start_program() {
  rm -f "$work/opened"
  # No print server: 打印 shows its failure box.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 QT_FONT_DPI=96 \
    CUPS_SERVER="$work/no-cups-here.sock" PRINTER='' LPDEST='' \
    x_session_run "$program" 2>"$work/stderr"
  app_pid=${x_session_pids[-1]}
  local i
  window=
  for ((i = 0; i < 1000; i++)); do
    window=$(x_session_named_windows 'Zanderpol' | head -n 1)
    [ -z "$window" ] || break
    sleep 0.02
  done
  [ -n "$window" ] || { echo "FAIL no window appeared"; exit 1; }
  if [ "${1:-}" == type ]; then
    # The window manager gives the focus a moment after it maps the window;
    # on a loaded machine keys sent in between went to the root window.
    # Typed as soon as the window has the focus, without a click or a wait
    # for the program.
    window_has_focus() { [ "$(x_focus)" = "$window" ]; }
    wait_until 10 window_has_focus ||
      echo "FAIL waited 10 s for the window manager to focus the new window; typing anyway"
    xdotool type --delay 30 0.5
    xdotool key Return
  fi
}


# ---- typed at once, the notice, the menu command 关闭 with its farewell box
start_program type
started=$SECONDS
check "typed at once: TxtWireD" "$(eventually 0.5 atspi text '漆包线 线径mm ф')" 0.5
check "typed at once: 截面积S(mm2)" "$(eventually 0.196 atspi text '漆包线 截面积S(mm2)')" 0.196
active_window() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')"; }
check "the window is active" "$(eventually "$window" active_window)" "$window"
check "focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" '漆包线 线径mm ф'

actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
check "no maximise offered" "$(grep -c MAXIMIZE <<<"$actions" || true)" 0
check "off the taskbar" "$(has_state "$window" SKIP_TASKBAR && echo yes)" yes
if grep -q MINIMIZE <<<"$actions"; then
  # The window manager offers minimise whatever the hints say (openbox).
  echo "-- $x_session_wm offers minimise"
  xdotool windowminimize "$window"
  check "minimised" "$(eventually yes bash -c "xprop -id $window _NET_WM_STATE | grep -q HIDDEN && echo yes")" yes
  check "minimised: on the taskbar" "$(eventually no bash -c \
    "xprop -id $window _NET_WM_STATE | grep -q SKIP_TASKBAR && echo yes || echo no")" no
  # As a taskbar or Alt+Tab brings it back.
  wmctrl -i -a "$window"
  check "restored: off the taskbar again" "$(eventually yes bash -c \
    "xprop -id $window _NET_WM_STATE | grep -q SKIP_TASKBAR && echo yes || echo no")" yes
  check "restored: focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" '漆包线 线径mm ф'
else
  check "close only: no minimise offered" "$(grep -c MINIMIZE <<<"$actions" || true)" 0
fi

# The notice comes at the 22nd tick of the one-second clock.
notice_expected=1
# Up to the 44th tick, when the first notice was closed early.
box=$(wait_for_box 50)
check "the notice after about 22 s" "$([ -n "$box" ] && echo shown)" shown
echo "-- notice after $((SECONDS - started)) s"
check "the notice has the focus" "$(eventually "$box" x_focus)" "$box"
xdotool key Return
check "Return closes the notice" "$(atspi gone 'alert message' '导线换算程序' 10 && echo closed)" closed
# The window manager hands the focus back a moment after the box goes, as it
# does at start: the keys follow once it has.
check "after the notice: the window has the focus" "$(eventually "$window" x_focus)" "$window"
check "after the notice: focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" '漆包线 线径mm ф'
# The caret is still at the end of "0.5".
xdotool type --delay 30 2
xdotool key Return
check "after the notice: TxtWireD" "$(eventually 0.52 atspi text '漆包线 线径mm ф')" 0.52
check "after the notice: 截面积S(mm2)" "$(eventually 0.212 atspi text '漆包线 截面积S(mm2)')" 0.212

# 打印 without a printer: the failure box, then the next key in the field again.
atspi press 'menu item' '打印'
failure=$(wait_for_box 10)
check "打印 without a printer shows a box" "$([ -n "$failure" ] && echo shown)" shown
check "the print failure box has the focus" "$(eventually "$failure" x_focus)" "$failure"
xdotool key Return
check "Return closes the print failure box" \
  "$(atspi gone 'alert message' '导线换算程序' 10 && echo closed)" closed
check "after the print failure: the window has the focus" "$(eventually "$window" x_focus)" "$window"
check "after the print failure: focus in TxtWireD" \
  "$(eventually '漆包线 线径mm ф' atspi focused)" '漆包线 线径mm ф'
xdotool type --delay 30 1
xdotool key Return
check "after the print failure: TxtWireD" "$(eventually 0.521 atspi text '漆包线 线径mm ф')" 0.521
check "after the print failure: 截面积S(mm2)" "$(eventually 0.213 atspi text '漆包线 截面积S(mm2)')" \
  0.213

atspi press 'menu item' '关闭'
farewell=$(wait_for_box 10)
check "关闭 shows the farewell box" "$([ -n "$farewell" ] && echo shown)" shown
check "the farewell box has the focus" "$(eventually "$farewell" x_focus)" "$farewell"
xdotool key Return
expect_end "关闭" 1

# ---- the close button: the window manager's close request
start_program
atspi wait text '漆包线 线径mm ф' 10 >/dev/null
wmctrl -i -c "$window"
expect_end "close button" 1

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed under $x_session_wm"
  exit 1
fi
echo "all checks passed under $x_session_wm"
