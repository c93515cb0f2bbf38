# A private X display with a window manager, for driving the real window:
# Xvfb on a display number it picks itself (-displayfd, so tests running in
# parallel never clash) and openbox with its stock settings.
# Sourced by the end-to-end test, the shell tests and scripts/screenshot.
# shellcheck shell=bash

x_session_pids=()
x_session_owns_dir=false

# Ends every process the session started, newest (the program) first; removes
# the session's directory unless the caller gave it.
x_session_stop() {
  local pid i
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${x_session_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  x_session_pids=()
  if [ "$x_session_owns_dir" = true ] && [ -n "${x_session_dir:-}" ]; then
    rm -rf "$x_session_dir"
  fi
}

# Starts Xvfb with one screen of x_session_screen (width x height x depth,
# 1024x768x24 unless the caller set it) at 96 dots per inch, then openbox, and
# exports DISPLAY. Their logs go to x_session_dir: the caller's directory when
# it set one, else a new one that x_session_stop removes. Fails when either
# does not come up within 20 s.
x_session_start() {
  local screen=${x_session_screen:-1024x768x24}
  if [ -z "${x_session_dir:-}" ]; then
    x_session_dir=$(mktemp -d)
    x_session_owns_dir=true
  fi
  local fifo=$x_session_dir/displayfd
  mkfifo "$fifo"
  # Xvfb writes the display number to fd 3 once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp \
    3>"$fifo" >"$x_session_dir/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  local number
  if ! read -r -t 20 number <"$fifo"; then
    echo "Xvfb did not start: $(cat "$x_session_dir/xvfb.log")" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=:$number
  # No session manager and not the user's settings: the stock openbox.
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
    >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  local i
  for ((i = 0; i < 100; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    sleep 0.2
  done
  echo "openbox did not start on $DISPLAY: $(cat "$x_session_dir/openbox.log")" >&2
  return 1
}

# Starts a program in the background; the newest is stopped first.
x_session_run() {
  "$@" &
  x_session_pids+=($!)
}

# The id of the visible top-level window whose name matches, within 20 s.
x_session_find_window() {
  local name=$1 id i
  for ((i = 0; i < 100; i++)); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  echo "no window named '$name' appeared" >&2
  return 1
}
