#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program on Qt's wayland platform under a headless weston: its own
# frame with the close button alone, edits made over AT-SPI that compute, the
# notice, and both exits with status 0, one request to open the vendor
# address and nothing on standard error. The headless compositor has no
# keyboard, so an assistive technology's edits stand in for typing there; a
# second weston, on X11 under a private Xvfb, has one: typing, Enter and the
# keys after the notice.
# Usage: wayland_e2e.sh PATH/TO/wiretools   (runs itself in a session of its own)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
require_wayland weston Xvfb xprop xdotool
e2e_session "$@"

# Nothing of an X session: the program must take the wayland plugin.
unset DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_WAYLAND_DECORATION \
  QT_WAYLAND_DISABLE_WINDOWDECORATION
# start_weston BACKEND SOCKET [OPTIONS...]: a weston of its own on SOCKET,
# which becomes WAYLAND_DISPLAY; fails when it does not listen within 20 s.
weston_listens() { [ -S "$XDG_RUNTIME_DIR/$1" ] || ! kill -0 "${pids[-1]}" 2>/dev/null; }
start_weston() {
  local backend=$1 socket=$2
  shift 2
  # No on-screen keyboard over the window: weston's input method is left out.
  printf '[input-method]\npath=\n' >"$work/weston.ini"
  weston --backend="$backend" --config="$work/weston.ini" --use-pixman --idle-time=0 \
    --width=1024 --height=768 --socket="$socket" "$@" >"$work/weston-$socket.log" 2>&1 &
  pids+=($!)
  wait_until 20 weston_listens "$socket" || true
  if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "weston ($backend) did not start: $(cat "$work/weston-$socket.log")" >&2
    return 1
  fi
  export WAYLAND_DISPLAY=$socket
}
# --debug lets weston-screenshooter take the screen.
start_weston headless-backend.so headless --debug || exit 77

start_a11y_bus
record_opener


# ---- the frame, edits over AT-SPI, the notice, 关闭 and the farewell box
start_wayland_program
started=$SECONDS
buttons=$(/usr/bin/python3 "$here/atspi_dump.py" wiretools | awk -F'\t' '$1 == "push button" { print $2 }')
check "the frame's one button closes" "$buttons" 关闭
# Qt's own decorations are kept out, and with them the GPU stack Qt would
# start only to ask about them (Mesa's EGL and LLVM, some 50 MB).
check "no GPU stack loaded" "$(grep -c -e libEGL_mesa -e libLLVM "/proc/$app_pid/maps" || true)" 0
if command -v weston-screenshooter >/dev/null; then
  (cd "$work" && weston-screenshooter >/dev/null 2>&1) || true
fi

atspi set '漆包线 线径mm ф' 1
atspi set 'Litz线 线径mm ф' 0.1
check "edited over AT-SPI: 股数 P" "$(eventually 100 atspi text 'Litz线 股数 P')" 100

check "the notice after about 22 s" "$(atspi wait 'alert message' '导线换算程序' 30 && echo shown)" shown
echo "-- notice after $((SECONDS - started)) s"
buttons=$(/usr/bin/python3 "$here/atspi_dump.py" wiretools | awk -F'\t' '$1 == "push button" { print $2 }' |
  sort | tr '\n' ' ')
check "the notice's frame too has close alone" "$buttons" "OK 关闭 关闭 "
atspi press 'push button' OK
check "OK closes the notice" "$(await_toplevels "$windows_alone" OK)" closed
atspi set 'Litz线 线径mm ф' 0.2
check "after the notice: 股数 P" "$(eventually 25 atspi text 'Litz线 股数 P')" 25

atspi press 'menu item' '关闭'
check "关闭 shows the farewell box" "$(atspi wait 'alert message' '导线换算程序' 10 && echo shown)" shown
atspi press 'push button' OK
expect_end "关闭" 1
check "the browser gets the desktop's environment" \
  "$(grep -c '^QT_WAYLAND_DISABLE_WINDOWDECORATION=' "$work/opener-env" || true)" 0

# ---- the frame's close button
start_wayland_program
atspi press 'push button' '关闭'
expect_end "close button" 1

# ---- the compositor ends under the window: the program ends too, with a
# status that says so, rather than waiting on a connection that is gone
start_weston headless-backend.so ending || exit 1
ending_weston=${pids[-1]}
start_wayland_program
kill "$ending_weston"
wait_for_end
status=$end_status
case $status in
  running) ending="still running after 10 s" ;;
  0) ending="ended with 0" ;;
  *) ending="ended, not 0" ;;
esac
check "the compositor gone: the program ends with a failure status" "$ending" "ended, not 0"
echo "-- status $status, standard error: $(cat "$work/stderr")"
# Qt's own line, once or, when its event thread and the main thread both
# find the connection gone, twice; nothing else.
check "the compositor gone: Qt says the connection broke" \
  "$(grep -c 'The Wayland connection broke' "$work/stderr" || true)" "$(wc -l <"$work/stderr")"
check "the compositor gone: something on standard error" "$([ -s "$work/stderr" ] && echo said)" said
check "the compositor gone: no request to open the vendor address" "$(requests)" 0

# ---- typing: weston with a keyboard, its X11 backend on a private Xvfb, so
# that xdotool's keys reach it and it hands them to the focused window
x_session_wm=none
x_session_screen=1024x768x24 x_session_start
start_weston x11-backend.so keyboard || exit 1
# Keys go to the window under the pointer: weston's, filling the screen.
xdotool mousemove 900 700
start_wayland_program
xdotool type --delay 30 0.5
xdotool key Return
check "typed: TxtWireD" "$(eventually 0.5 atspi text '漆包线 线径mm ф')" 0.5
check "typed: 截面积S(mm2)" "$(eventually 0.196 atspi text '漆包线 截面积S(mm2)')" 0.196
check "the notice after about 22 s" "$(atspi wait 'alert message' '导线换算程序' 30 && echo shown)" shown
check "Return closes the notice" "$(press_until_closed xdotool key Return)" closed
# weston hands the keyboard back once the box's closing animation is over.
check "after the notice: focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" \
  '漆包线 线径mm ф'
xdotool type --delay 30 2
xdotool key Return
check "after the notice: TxtWireD" "$(eventually 0.52 atspi text '漆包线 线径mm ф')" 0.52
check "after the notice: 截面积S(mm2)" "$(eventually 0.212 atspi text '漆包线 截面积S(mm2)')" 0.212
atspi press 'menu item' '关闭'
check "关闭 shows the farewell box" "$(atspi wait 'alert message' '导线换算程序' 10 && echo shown)" shown
press_until_closed xdotool key Return >/dev/null
expect_end "typed, 关闭" 1

keep_screenshot() { cp "$work"/wayland-screenshot-*.png "${TMPDIR:-/tmp}/wiretools_wayland.png" 2>/dev/null || true; }
e2e_keep=keep_screenshot
e2e_result "on wayland"
