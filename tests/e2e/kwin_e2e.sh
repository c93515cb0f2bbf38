#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program on Qt's wayland platform under KWin, its output on a private
# Xvfb: its own caption bar with the close button alone and no frame from KWin, keys
# typed through KWin's fake input that compute, the notice transient for the
# window, over it and centred on it, the focus back in the field afterwards,
# and both exits with status 0, one request to open the vendor address and
# nothing on standard error.
# Usage: kwin_e2e.sh PATH/TO/wiretools   (runs itself in a session of its own)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
require_wayland kwin_wayland Xvfb import
e2e_session "$@"

unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_WAYLAND_DECORATION \
  QT_WAYLAND_DISABLE_WINDOWDECORATION

# KWin's output is a window on a private Xvfb (its X11 backend), and a
# screenshot is that X screen: KWin 6's virtual backend composites without
# OpenGL where there is no GPU, and its screenshot interface needs OpenGL.
x_session_wm=none
x_session_screen=1024x768x24 x_session_start || exit $?
kwin_display=$DISPLAY
# The program and KWin choose their own platforms; nothing else uses X.
unset DISPLAY QT_QPA_PLATFORM GDK_BACKEND

# A copy without the file capability (CAP_SYS_NICE) that a sandbox refuses to
# run; KWin wants it only for its own scheduling. Its fake input is for every
# client, not only the ones its desktop entries name.
cp /usr/bin/kwin_wayland "$work/kwin_wayland"
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/kwin_wayland" --x11-display "$kwin_display" \
  --socket wayland-kwin --width 1024 --height 768 --no-lockscreen --no-global-shortcuts \
  --no-kactivities >"$work/kwin.log" 2>&1 &
pids+=($!)
await_compositor kwin_wayland wayland-kwin org.kde.KWin 20 "$work/kwin.log"
start_a11y_bus

# Evdev key codes: what a keyboard sends, whatever its layout.
declare -A key=([1]=2 [2]=3 [5]=6 [0]=11 [.]=52 [BackSpace]=14 [Return]=28 [Escape]=1)
type_keys() {
  local codes=() k
  for k in "$@"; do codes+=("${key[$k]}"); done
  /usr/bin/python3 "$here/kwin_input.py" "${codes[@]}"
}
screenshot() {  # screenshot NAME: $work/NAME.ppm, KWin's output window filling the X screen
  DISPLAY=$kwin_display import -window root -depth 8 "ppm:$work/$1.ppm"
}
windows() { /usr/bin/python3 "$here/kwin_desktop.py" windows "$work/kwin.log"; }

record_opener
# Keys go to the focused field: each start checks where the focus is.
start_focus=yes

# ---- the caption bar, typing, the notice over the window, 关闭
start_wayland_program
started=$SECONDS
buttons=$(/usr/bin/python3 "$here/atspi_dump.py" wiretools | awk -F'\t' '$1 == "push button" { print $2 }')
check "the caption bar's one button closes" "$buttons" 关闭
type_keys 1 Return
check "typed: TxtWireD" "$(eventually 1 atspi text '漆包线 线径mm ф')" 1
check "typed: 截面积S(mm2)" "$(eventually 0.785 atspi text '漆包线 截面积S(mm2)')" 0.785
# The program's window is the one that is nobody's transient.
window_line=$(windows | awk -F'\t' '$6 == "-"' | head -n 1)
echo "-- KWin's window: $window_line"
check "KWin draws no frame around the window" "$(echo "$window_line" | awk -F'\t' \
  '{ print ($4 == $9 && $5 == $10) ? "none" : "a frame of " $4 - $9 "x" $5 - $10 }')" none
screenshot window || echo "-- no screenshot of the window"

check "the notice after about 22 s" "$(atspi wait 'alert message' '导线换算程序' 30 && echo shown)" shown
echo "-- notice after $((SECONDS - started)) s"
check_box_over_window notice 0
check "the notice is transient for the window" \
  "$(windows | awk -F'\t' '$6 != "-" { print $6, $8 }')" "transient $(echo "$window_line" | cut -f1)"
check "Return closes the notice" "$(press_until_closed type_keys Return)" closed
check "after the notice: focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" \
  '漆包线 线径mm ф'
type_keys BackSpace 0 . 5 2 Return
check "after the notice: TxtWireD" "$(eventually 0.52 atspi text '漆包线 线径mm ф')" 0.52
check "after the notice: 截面积S(mm2)" "$(eventually 0.212 atspi text '漆包线 截面积S(mm2)')" 0.212
atspi press 'menu item' '关闭'
check "关闭 shows the farewell box" "$(atspi wait 'alert message' '导线换算程序' 10 && echo shown)" shown
check_box_over_window "farewell box" 0
press_until_closed type_keys Return >/dev/null
expect_end "关闭" 1

# ---- the caption bar's close button
start_wayland_program
atspi press 'push button' '关闭'
expect_end "close button" 1

keep_screenshots() {
  cp "$work"/window.ppm "${TMPDIR:-/tmp}/wiretools_kwin_window.ppm" 2>/dev/null || true
  cp "$work"/notice.ppm "${TMPDIR:-/tmp}/wiretools_kwin_notice.ppm" 2>/dev/null || true
  cp "$work"/kwin.log "${TMPDIR:-/tmp}/wiretools_kwin.log" 2>/dev/null || true
}
e2e_keep=keep_screenshots
e2e_result "under KWin"
