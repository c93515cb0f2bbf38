#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program under one X11 window manager on Xvfb, as a new user meets
# it: keys typed the moment the window maps land in TxtWireD; after the
# notice and the print failure box the next key lands there again; a window manager that offers
# minimise anyway gives the window a taskbar entry while it is minimised; both
# exits end the program with status 0, one request to open the vendor address
# and nothing on standard error. Results are read over AT-SPI.
# Usage: desktop_e2e.sh openbox|mutter|xfwm4 PATH/TO/wiretools   (runs itself in a session of its own)
set -euo pipefail

x_session_wm=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
x_session_skip_without_tools
require_tools xdotool wmctrl
e2e_session "$@"

x_session_start || exit $?
echo "-- $x_session_wm on $DISPLAY"
record_opener
start_a11y_bus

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
  await_toplevels "$windows_alone" "Return" >/dev/null
}
# eventually closes it before each try.
eventually_first=close_early_notice
x_focus() { xdotool getwindowfocus 2>/dev/null || true; }
net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null || true; }
has_state() { net_state "$1" | grep -q "$2"; }

program_window_mapped() {
  window=$(x_session_named_windows 'Zanderpol' | head -n 1)
  [ -n "$window" ]
}
# start_program [type]: starts it with its standard error in $work/stderr and,
# with "type", types "0.5" and Enter the moment its window is mapped; sets
# app_pid and window.
start_program() {
  : >"$work/opened"
  # No print server: 打印 shows its failure box.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 QT_FONT_DPI=96 \
    CUPS_SERVER="$work/no-cups-here.sock" PRINTER='' LPDEST='' \
    x_session_run "$program" 2>"$work/stderr"
  app_pid=${x_session_pids[-1]}
  window=
  # A bound on a failure: under a sanitizer on a loaded machine a start takes seconds.
  wait_until 60 program_window_mapped || { echo "FAIL no window appeared within 60 s"; exit 1; }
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
  # What it shows without a box, once it is on the accessibility bus.
  wait_until 60 app_on_bus || { echo "FAIL the program did not come on the accessibility bus"; exit 1; }
  windows_alone=$(toplevels_now)
}
app_on_bus() { [[ $(toplevels_now) =~ ^[0-9]+$ ]]; }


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
check "Return closes the notice" "$(await_toplevels "$windows_alone" Return)" closed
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
check "Return closes the print failure box" "$(await_toplevels "$windows_alone" Return)" closed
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
wmctrl -i -c "$window"
expect_end "close button" 1

e2e_result "under $x_session_wm"
