#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs a test program on Qt's wayland platform under a weston of its own,
# where the window draws its own caption bar (and its boxes theirs). Weston
# runs on a private Xvfb (its X11 backend): unlike its headless one, that has
# a keyboard, so a new window becomes the active one and shows the active
# caption.
# Usage: run_on_weston.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/e2e_session.sh
source "$here/../e2e/e2e_session.sh"
require_wayland weston Xvfb xprop xdotool
e2e_session "$@"
x_session_wm=none
x_session_screen=1280x1024x24 x_session_start

unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_WAYLAND_DECORATION \
  QT_WAYLAND_DISABLE_WINDOWDECORATION
# No on-screen keyboard over the window: weston's input method is left out.
printf '[input-method]\npath=\n' >"$work/weston.ini"
weston --backend=x11-backend.so --config="$work/weston.ini" --use-pixman --idle-time=0 \
  --width=1280 --height=1024 --socket=wayland-test >"$work/weston.log" 2>&1 &
pids+=($!)
wait_until 20 compositor_settled wayland-test "" || true
compositor_up wayland-test "" || { echo "weston did not start: $(cat "$work/weston.log")" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-test
# X gives the keyboard to the window under the pointer: weston's, filling the
# screen, which hands it on to the window it activates.
xdotool mousemove 640 512
env -u DISPLAY QT_QPA_PLATFORM=wayland "$@"
