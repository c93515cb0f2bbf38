#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program on Qt's wayland platform under a headless GNOME Shell: its
# own caption bar with the close button alone, keys typed through mutter's
# remote-desktop input that compute, the notice over the window and centred
# on it, the focus back in the field afterwards, and both exits with status
# 0, one request to open the vendor address and nothing on standard error.
# Usage: gnome_shell_e2e.sh PATH/TO/wiretools   (runs itself in a session of its own)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
require_wayland gnome-shell convert
# The input process ends when its fifos close.
close_input() { exec 7>&- 8<&- 2>/dev/null || true; }
session_closing=close_input
e2e_session "$@"

unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_WAYLAND_DECORATION \
  QT_WAYLAND_DISABLE_WINDOWDECORATION

# The shell asks the system bus for logins, accounts and the network; a bus
# of the test's own answers that none of them is there.
mkfifo "$work/system-bus"
dbus-daemon --session --nofork --print-address=3 3>"$work/system-bus" 2>"$work/system-bus.log" &
pids+=($!)
if ! read -r -t 20 DBUS_SYSTEM_BUS_ADDRESS <"$work/system-bus"; then
  echo "waited 20 s for the test's system bus; it did not start: $(cat "$work/system-bus.log")" >&2
  exit 1
fi
export DBUS_SYSTEM_BUS_ADDRESS

# The shell's banners stay over the window while nobody is active (the one
# of its start says that the screen lock needs GDM): off, so that the
# screenshots show the window and its boxes alone.
gsettings set org.gnome.desktop.notifications show-banners false

gnome-shell --headless --wayland --no-x11 --wayland-display=wayland-gnome \
  --virtual-monitor 1024x768 >"$work/shell.log" 2>&1 &
pids+=($!)
await_compositor gnome-shell wayland-gnome org.gnome.Mutter.RemoteDesktop 30 "$work/shell.log"
# The shell has asked the session bus for the accessibility bus by now, or
# does so later; either way there is one bus, in this test's runtime dir.
start_a11y_bus

# The keyboard and the camera, one process holding mutter's session.
mkfifo "$work/commands" "$work/replies"
/usr/bin/python3 "$here/gnome_shell_input.py" "$work/commands" "$work/replies" \
  2>"$work/input.log" &
pids+=($!)
# Opened for reading and writing, which does not wait for the other end: an
# input process that died before opening its end fails the read below
# instead of hanging the test.
exec 8<>"$work/replies" 7<>"$work/commands"
reply=
read -r -t 60 reply <&8 || true
if [ "$reply" != ok ]; then
  echo "mutter's remote-desktop input did not start within 60 s: $(cat "$work/input.log")" >&2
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
# The shell opens on its overview once its start-up animation is over;
# Escape leaves it for the desktop.
overview_is() {
  [ "$(/usr/bin/python3 -c 'import dbus
shell = dbus.SessionBus().get_object("org.gnome.Shell", "/org/gnome/Shell")
print(bool(shell.Get("org.gnome.Shell", "OverviewActive", dbus_interface="org.freedesktop.DBus.Properties")))' 2>/dev/null)" = "$1" ]
}
wait_until 20 overview_is True || echo "-- the shell did not show its overview within 20 s"
type_keys Escape
wait_until 10 overview_is False || { echo "waited 10 s for Escape to leave the overview; it did not" >&2; exit 1; }

record_opener
# Keys go to the focused field: each start checks where the focus is.
start_focus=yes

# ---- the caption bar, typing, the notice over the window, 关闭; with the
# client's protocol log, to see when each box is marked modal
protocol_log=$work/protocol.log start_wayland_program
started=$SECONDS
buttons=$(/usr/bin/python3 "$here/atspi_dump.py" wiretools | awk -F'\t' '$1 == "push button" { print $2 }')
check "the caption bar's one button closes" "$buttons" 关闭
type_keys 1 Return
check "typed: TxtWireD" "$(eventually 1 atspi text '漆包线 线径mm ф')" 1
check "typed: 截面积S(mm2)" "$(eventually 0.785 atspi text '漆包线 截面积S(mm2)')" 0.785
# The window alone and active, before the notice is due.
screenshot window || echo "-- no screenshot of the window"

check "the notice after about 22 s" "$(atspi wait 'alert message' '导线换算程序' 30 && echo shown)" shown
echo "-- notice after $((SECONDS - started)) s"
check_box_over_window notice 32
check "Return closes the notice" "$(press_until_closed type_keys Return)" closed
check "after the notice: focus in TxtWireD" "$(eventually '漆包线 线径mm ф' atspi focused)" \
  '漆包线 线径mm ф'
type_keys BackSpace 0 . 5 2 Return
check "after the notice: TxtWireD" "$(eventually 0.52 atspi text '漆包线 线径mm ф')" 0.52
check "after the notice: 截面积S(mm2)" "$(eventually 0.212 atspi text '漆包线 截面积S(mm2)')" 0.212
atspi press 'menu item' '关闭'
check "关闭 shows the farewell box" "$(atspi wait 'alert message' '导线换算程序' 10 && echo shown)" shown
check_box_over_window "farewell box" 32
press_until_closed type_keys Return >/dev/null
expect_end "关闭" 1
# The mark goes out with the box's first commit, as GTK sends it, for a
# compositor that places a window as soon as it first commits; the first box
# once had a round trip between the two.
check "each box is marked modal with its first commit" \
  "$(/usr/bin/python3 "$here/modal_mark_order.py" "$work/protocol.log" | sort | uniq -c | tr -s ' ')" \
  " 2 marked with its first commit"

# ---- the caption bar's close button
start_wayland_program
atspi press 'push button' '关闭'
expect_end "close button" 1

keep_screenshots() {
  cp "$work"/window.png "${TMPDIR:-/tmp}/wiretools_gnome_window.png" 2>/dev/null || true
  cp "$work"/notice.png "${TMPDIR:-/tmp}/wiretools_gnome_notice.png" 2>/dev/null || true
}
e2e_keep=keep_screenshots
e2e_result "under GNOME Shell"
