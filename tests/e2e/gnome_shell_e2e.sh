#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program on Qt's wayland platform under a headless GNOME Shell: its
# own caption bar with the close button alone, keys typed through mutter's
# remote-desktop input that compute, the notice over the window and centred
# on it, the focus back in the field afterwards, and both exits with status
# 0, one request to open the vendor address and nothing on standard error.
# Usage: gnome_shell_e2e.sh PATH/TO/wiretools   (runs itself in a D-Bus session of its own)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wayland_session.sh
source "$here/wayland_session.sh"
require_wayland dbus-run-session dbus-daemon gnome-shell convert /usr/bin/python3 \
  /usr/libexec/at-spi-bus-launcher
# The input process ends when its fifos close.
close_input() { exec 7>&- 8<&- 2>/dev/null || true; }
session_closing=close_input
wayland_session "$@"

# shellcheck source=program_checks.sh
source "$here/program_checks.sh"

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
  QT_WAYLAND_DECORATION QT_WAYLAND_DISABLE_WINDOWDECORATION
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache

# The shell asks the system bus for logins, accounts and the network; a bus
# of the test's own answers that none of them is there.
dbus-daemon --session --nofork --print-address=3 3>"$work/system-bus" 2>"$work/system-bus.log" &
pids+=($!)
for ((i = 0; i < 50; i++)); do
  [ ! -s "$work/system-bus" ] || break
  sleep 0.1
done
DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$work/system-bus")
export DBUS_SYSTEM_BUS_ADDRESS

gnome-shell --headless --wayland --no-x11 --wayland-display=wayland-gnome \
  --virtual-monitor 1024x768 >"$work/shell.log" 2>&1 &
pids+=($!)
await_compositor gnome-shell wayland-gnome org.gnome.Mutter.RemoteDesktop 150 "$work/shell.log"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y.log" 2>&1 &
pids+=($!)

# The keyboard and the camera, one process holding mutter's session.
mkfifo "$work/commands" "$work/replies"
/usr/bin/python3 "$here/gnome_shell_input.py" "$work/commands" "$work/replies" \
  2>"$work/input.log" &
pids+=($!)
# In the order the input process opens them, or each waits on the other.
exec 8<"$work/replies" 7>"$work/commands"
reply=
read -r -t 20 reply <&8 || true
if [ "$reply" != ok ]; then
  echo "mutter's remote-desktop input did not start: $(cat "$work/input.log")" >&2
  exit 1
fi
shell() {  # shell COMMAND ARGS...: one command to the input process
  local answer=
  echo "$*" >&7
  read -r -t 20 answer <&8 || true
  [ "$answer" = ok ] || { echo "shell $*: ${answer:-no answer}" >&2; return 1; }
}
# Evdev key codes: what a keyboard sends, whatever its layout.
declare -A key=([1]=2 [2]=3 [5]=6 [0]=11 [.]=52 [BackSpace]=14 [Return]=28 [Escape]=1)
type_keys() {
  local codes=() k
  for k in "$@"; do codes+=("${key[$k]}"); done
  shell keys "${codes[@]}"
}
screenshot() {  # screenshot NAME: $work/NAME.png and $work/NAME.ppm
  shell shot "$work/$1.png" && convert "$work/$1.png" "ppm:$work/$1.ppm"
}
# The shell opens on its overview; Escape leaves it for the desktop.
sleep 1
type_keys Escape
sleep 1

record_opener
# Keys go to the focused field: each start checks where the focus is.
start_focus=yes

# ---- the caption bar, typing, the notice over the window, 关闭
start_program
started=$SECONDS
buttons=$(/usr/bin/python3 "$here/atspi_dump.py" wiretools | awk -F'\t' '$1 == "push button" { print $2 }')
check "the caption bar's one button closes" "$buttons" 关闭
type_keys 1 Return
check "typed: TxtWireD" "$(eventually 1 atspi text '漆包线 线径mm ф')" 1
check "typed: 截面积S(mm2)" "$(eventually 0.785 atspi text '漆包线 截面积S(mm2)')" 0.785
# The window alone, once the shell's banner of its start ("Screen Lock
# disabled") has gone, and before the notice is due.
sleep $((started + 17 - SECONDS))
screenshot window || echo "-- no screenshot of the window"

check "the notice after about 22 s" "$(atspi wait 'alert message' '导线换算程序' 30 && echo shown)" shown
echo "-- notice after $((SECONDS - started)) s"
check_box_over_window notice 32
type_keys Return
check "Return closes the notice" "$(atspi gone 'alert message' '导线换算程序' 10 && echo closed)" closed
check "after the notice: focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" \
  '漆包线 线径mm ф'
type_keys BackSpace 0 . 5 2 Return
check "after the notice: TxtWireD" "$(eventually 0.52 atspi text '漆包线 线径mm ф')" 0.52
check "after the notice: 截面积S(mm2)" "$(eventually 0.212 atspi text '漆包线 截面积S(mm2)')" 0.212
atspi press 'menu item' '关闭'
check "关闭 shows the farewell box" "$(atspi wait 'alert message' '导线换算程序' 10 && echo shown)" shown
check_box_over_window "farewell box" 32
type_keys Return
expect_end "关闭" 1

# ---- the caption bar's close button
start_program
atspi press 'push button' '关闭'
expect_end "close button" 1

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed under GNOME Shell"
  cp "$work"/window.png "${TMPDIR:-/tmp}/wiretools_gnome_window.png" 2>/dev/null || true
  cp "$work"/notice.png "${TMPDIR:-/tmp}/wiretools_gnome_notice.png" 2>/dev/null || true
  exit 1
fi
echo "all checks passed under GNOME Shell"
